// A small check library for the Windows test programs. A failing check prints
// file, line, the current case label and both values; a program's exit code
// and its closing "N passed, N failed" line report the whole run.
#pragma once

#include <stdio.h>
#include <string.h>

typedef void (*TestFunction)();

// One per TEST, linked into the list of tests in the order they are defined.
struct TestRegistrar {
    TestRegistrar(const char* testName, TestFunction testFunction);
    const char* name;
    TestFunction function;
    TestRegistrar* next;
};

#define TEST(name)                                                                                 \
    static void name();                                                                            \
    static TestRegistrar name##Registrar(#name, name);                                             \
    static void name()

// Labels the checks that follow, e.g. the row of a table: "row 3 (left edge)".
void SetCase(const char* format, ...) __attribute__((format(printf, 1, 2)));

bool Check_(const char* file, int line, bool passed, const char* expression);
bool CheckWine_(const char* file, int line, bool passed, const char* expression);
bool CheckEqual_(const char* file, int line, const char* expression, long long expected,
                 long long actual);
bool CheckBytes_(const char* file, int line, const char* expression, const void* expected,
                 const void* actual, size_t size);
bool CheckText_(const char* file, int line, const char* expression, const char* expected,
                const char* actual);

#define CHECK(condition) Check_(__FILE__, __LINE__, (condition), #condition)
// A check of what Wine itself does (activation and raising, its own metrics),
// not of what the plug-in promises, as Wine's conformance tests mark theirs.
// Under Wine it counts like CHECK and its failure says "Wine behaviour"; on
// another system a failure is a printed note only.
#define CHECK_WINE(condition) CheckWine_(__FILE__, __LINE__, (condition), #condition)
#define CHECK_EQ(expected, actual)                                                                 \
    CheckEqual_(__FILE__, __LINE__, #actual, (long long)(expected), (long long)(actual))
#define CHECK_BYTES(expected, actual, size)                                                        \
    CheckBytes_(__FILE__, __LINE__, #actual, (expected), (actual), (size))
#define CHECK_TEXT(expected, actual) CheckText_(__FILE__, __LINE__, #actual, (expected), (actual))

// Ends the running test as skipped, with the reason printed on its closing
// line ("[ SKIP ] Name: reason"); the test returns after calling it. For what
// this system cannot give, never under Wine, where the tests were made to run.
void SkipTest(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Runs every registered test, or those named on the command line; with
// --list, prints the names of those it would run instead.
int RunTests(int argc, char** argv);
