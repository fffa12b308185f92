// The check library: test registry, failure reports and the summary line.
#include "check.h"

#include <stdarg.h>

struct RegisteredTest {
    const char* name;
    TestFunction function;
};

static RegisteredTest tests[256];
static int testCount;
static int failedChecks;
static char caseLabel[256];

TestRegistrar::TestRegistrar(const char* name, TestFunction function) {
    if (testCount < 256)
        tests[testCount++] = {name, function};
}

void SetCase(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(caseLabel, sizeof caseLabel, format, args);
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

static bool Selected(const char* name, int argc, char** argv) {
    if (argc <= 1)
        return true;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], name) == 0)
            return true;
    }
    return false;
}

int RunTests(int argc, char** argv) {
    setvbuf(stdout, NULL, _IONBF, 0);
    int passed = 0;
    int failed = 0;
    for (int i = 0; i < testCount; ++i) {
        if (!Selected(tests[i].name, argc, argv))
            continue;
        printf("[ RUN  ] %s\n", tests[i].name);
        const int failuresBefore = failedChecks;
        caseLabel[0] = '\0';
        tests[i].function();
        const bool ok = failedChecks == failuresBefore;
        printf("[ %s ] %s\n", ok ? " OK " : "FAIL", tests[i].name);
        ++(ok ? passed : failed);
    }
    printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}
