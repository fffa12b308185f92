// The check library: test registry, failure reports and the summary line.
#include "check.h"

#include <stdarg.h>
#include <windows.h>

#include "running_on_wine.h"
#include "test_guard.h"

// The registrars form a list in the order of their definitions, so there is
// no limit on the number of tests.
static TestRegistrar* firstTest;
static TestRegistrar* lastTest;
static const char* runningTest;
static int failedChecks;
static char caseLabel[256];
static char skipReason[512];

TestRegistrar::TestRegistrar(const char* testName, TestFunction testFunction)
    : name(testName), function(testFunction), next(NULL) {
    (lastTest != NULL ? lastTest->next : firstTest) = this;
    lastTest = this;
}

void SetCase(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(caseLabel, sizeof caseLabel, format, args);
    va_end(args);
}

void SkipTest(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(skipReason, sizeof skipReason, format, args);
    va_end(args);
}

static void ReportFailure(const char* file, int line) {
    ++failedChecks;
    printf("%s:%d: failure%s%s%s\n", file, line, caseLabel[0] ? " [" : "", caseLabel,
           caseLabel[0] ? "]" : "");
}

bool Check_(const char* file, int line, bool passed, const char* expression) {
    if (!passed) {
        ReportFailure(file, line);
        printf("    expected true: %s\n", expression);
    }
    return passed;
}

bool CheckWine_(const char* file, int line, bool passed, const char* expression) {
    if (passed)
        return true;
    if (!RunningOnWine()) {
        printf("%s:%d: note: not Wine, so Wine's own behaviour is not there: %s\n", file, line,
               expression);
        return true;
    }
    ReportFailure(file, line);
    printf("    expected true (Wine behaviour, not a promise of the plug-in): %s\n", expression);
    return false;
}

bool CheckEqual_(const char* file, int line, const char* expression, long long expected,
                 long long actual) {
    if (expected == actual)
        return true;
    ReportFailure(file, line);
    printf("    %s\n    expected %lld (0x%llx), got %lld (0x%llx)\n", expression, expected,
           expected, actual, actual);
    return false;
}

static void PrintHex(const char* label, const void* bytes, size_t size) {
    printf("    %s", label);
    for (size_t i = 0; i < size; ++i)
        printf(" %02x", static_cast<const unsigned char*>(bytes)[i]);
    printf("\n");
}

bool CheckBytes_(const char* file, int line, const char* expression, const void* expected,
                 const void* actual, size_t size) {
    if (memcmp(expected, actual, size) == 0)
        return true;
    ReportFailure(file, line);
    printf("    %s differs in %u bytes\n", expression, static_cast<unsigned>(size));
    PrintHex("expected:", expected, size);
    PrintHex("actual:  ", actual, size);
    return false;
}

bool CheckText_(const char* file, int line, const char* expression, const char* expected,
                const char* actual) {
    if (expected != NULL && actual != NULL && strcmp(expected, actual) == 0)
        return true;
    ReportFailure(file, line);
    printf("    %s\n    expected \"%s\"\n    got      \"%s\"\n", expression,
           expected ? expected : "(null)", actual ? actual : "(null)");
    return false;
}

// The tests named on the command line, or all of them; "-NAME" leaves one out.
static bool Selected(const char* name, int argc, char** argv) {
    bool named = false;
    bool chosen = false;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') {
            if (strcmp(argv[i] + 1, name) == 0)
                return false;
        } else {
            named = true;
            chosen = chosen || strcmp(argv[i], name) == 0;
        }
    }
    return !named || chosen;
}

static bool ListAsked(int* argc, char** argv) {
    for (int i = 1; i < *argc; ++i) {
        if (strcmp(argv[i], "--list") == 0) {
            argv[i] = argv[--*argc];
            return true;
        }
    }
    return false;
}

int RunTests(int argc, char** argv) {
    setvbuf(stdout, NULL, _IONBF, 0);
    if (ListAsked(&argc, argv)) {
        for (TestRegistrar* test = firstTest; test != NULL; test = test->next) {
            if (Selected(test->name, argc, argv))
                printf("%s\n", test->name);
        }
        return 0;
    }
    StartGuard(&runningTest);
    int passed = 0;
    int failed = 0;
    int skipped = 0;
    // Named again in the summary: a long output is often read from its end.
    char failedNames[1024] = "";
    for (TestRegistrar* test = firstTest; test != NULL; test = test->next) {
        if (!Selected(test->name, argc, argv))
            continue;
        printf("[ RUN  ] %s\n", test->name);
        const int failuresBefore = failedChecks;
        caseLabel[0] = '\0';
        skipReason[0] = '\0';
        runningTest = test->name;
        test->function();
        runningTest = NULL;
        // Also after a failed check that left early: the next test, and the
        // next program, must find the Wine server's settings as they were.
        if (RestoreSharedSettings())
            printf("    %s left the sizing-frame border changed; put back\n", test->name);
        const bool ok = failedChecks == failuresBefore;
        if (skipReason[0] != '\0' && !RunningOnWine()) {
            printf("[ SKIP ] %s: %s\n", test->name, skipReason);
            ++skipped;
            continue;
        }
        if (skipReason[0] != '\0')
            printf("    Wine should give what this test needs: %s\n", skipReason);
        // Under Wine, a test that would be skipped on Windows has failed.
        const bool testPassed = ok && skipReason[0] == '\0';
        printf("[ %s ] %s\n", testPassed ? " OK " : "FAIL", test->name);
        ++(testPassed ? passed : failed);
        if (!testPassed) {
            const size_t used = strlen(failedNames);
            snprintf(failedNames + used, sizeof failedNames - used, "%s%s", used > 0 ? ", " : "",
                     test->name);
        }
    }
    char skippedPart[32] = "";
    if (skipped > 0)
        snprintf(skippedPart, sizeof skippedPart, ", %d skipped", skipped);
    printf("%d passed, %d failed%s%s%s\n", passed, failed, skippedPart, failed > 0 ? ": " : "",
           failedNames);
    return failed == 0 && passed + skipped > 0 ? 0 : 1;
}
