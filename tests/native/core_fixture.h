// What the core's native tests share: a fixture that gives every test a
// fresh host, windows, heap and settings file, and a core as freshly loaded.
#pragma once

#include "fake_heap.h"
#include "fake_host.h"
#include "fake_windows.h"
#include "memory_profile.h"

#include <gtest/gtest.h>

#include <string>

// The path the tests hand the core; the store holds one file.
constexpr char TestIniPath[] = "C:\\pads\\pads.ini";

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

// Gives the core the settings path, with the file holding `iniText` (lines
// separated by '\n'), or no file for a null text. Clears every log.
void StartWithFile(const char* iniText);
// A core as a fresh load leaves it: no path, no registry, not started.
void ReloadCore();

// "count read(DataCnt) next(0)": the host queries and the settings calls of
// the core in the order they happened.
std::string CallLog();
void ResetCallLog();

// "(left,top)-(right,bottom)".
std::string RectText(const RECT& r);
// EXPECT_TRUE(SameRectangle(expected, actual)) prints both when they differ.
::testing::AssertionResult SameRectangle(const RECT& expected, const RECT& actual);
