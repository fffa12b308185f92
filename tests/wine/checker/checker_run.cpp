// Runs the checker once and keeps its console output and both reports.
#include "checker_run.h"

#include <stdio.h>
#include <string.h>

#include "fw_test.h"

CheckerRun checkerRun;

const char* ProgramFolder() {
    static char folder[MAX_PATH];
    if (folder[0] == '\0') {
        GetModuleFileNameA(NULL, folder, MAX_PATH);
        *strrchr(folder, '\\') = '\0';
    }
    return folder;
}

DWORD RunChecker(const char* plugin, const char* options, DWORD timeLimitMs, const char* reportName,
                 const char* hostFolder) {
    if (hostFolder == NULL)
        hostFolder = ProgramFolder();
    char winIni[MAX_PATH];
    GetWindowsDirectoryA(winIni, MAX_PATH);
    lstrcatA(winIni, "\\win.ini");
    static char winIniBefore[65536];
    static char winIniAfter[65536];
    ReadWholeFile(winIni, winIniBefore, sizeof winIniBefore);
    char scratch[MAX_PATH];
    MakeScratchFolder(scratch, sizeof scratch);
    char reportPath[MAX_PATH];
    char jsonPath[MAX_PATH];
    snprintf(reportPath, sizeof reportPath, "%s\\%s", scratch, reportName);
    snprintf(jsonPath, sizeof jsonPath, "%s\\report.json", scratch);
    char pluginPath[MAX_PATH];
    if (strchr(plugin, '\\') != NULL)
        snprintf(pluginPath, sizeof pluginPath, "%s", plugin);
    else
        snprintf(pluginPath, sizeof pluginPath, "%s\\%s", ProgramFolder(), plugin);
    char command[4 * MAX_PATH];
    snprintf(command, sizeof command,
             "\"%s\\padhost.exe\" --check \"%s\" --report \"%s\" --json \"%s\"%s %s", hostFolder,
             pluginPath, reportPath, jsonPath, strstr(options, "--seed") == NULL ? " --seed 1" : "",
             options);
    ProgramRun run;
    run.timeLimitMs = timeLimitMs;
    checkerRun.exitCode =
        RunProgram(command, ProgramFolder(), checkerRun.output, sizeof checkerRun.output, &run);
    printf("%s", checkerRun.output);
    ReadWholeFile(reportPath, checkerRun.report, sizeof checkerRun.report);
    ReadWholeFile(jsonPath, checkerRun.jsonText, sizeof checkerRun.jsonText);
    DeleteFileA(reportPath);
    DeleteFileA(jsonPath);
    RemoveDirectoryA(scratch);
    checkerRun.parsed = ReadJson(checkerRun.jsonText, &checkerRun.json);
    if (!checkerRun.parsed)
        printf("    the JSON report: %s\n", checkerRun.json.error);
    ReadWholeFile(winIni, winIniAfter, sizeof winIniAfter);
    if (strcmp(winIniBefore, winIniAfter) != 0)
        WriteWholeFile(winIni, winIniBefore);
    return checkerRun.exitCode;
}

const char* JsonText(const char* path) {
    const JsonValue* value = JsonAt(checkerRun.json, path);
    return value != NULL ? value->text : "(missing)";
}

int JsonCheckIndex(const char* name) {
    for (int i = 0;; ++i) {
        char path[64];
        snprintf(path, sizeof path, "checks[%d].name", i);
        const JsonValue* value = JsonAt(checkerRun.json, path);
        if (value == NULL)
            return -1;
        if (strcmp(value->text, name) == 0)
            return i;
    }
}

void FindCheckLine(const char* name, char* line, size_t size) {
    line[0] = '\0';
    const size_t length = strlen(name);
    for (const char* at = checkerRun.output; *at != '\0';) {
        const char* end = strchr(at, '\n');
        size_t lineLength = end != NULL ? static_cast<size_t>(end - at) : strlen(at);
        const size_t fullLength = lineLength;
        if (lineLength > 0 && at[lineLength - 1] == '\r')
            --lineLength;
        // The result word, then spaces, then the name and a space.
        const char* word = at;
        while (word < at + lineLength && *word != ' ')
            ++word;
        if (strncmp(at, "not applicable", 14) == 0)
            word = at + 14;
        while (word < at + lineLength && *word == ' ')
            ++word;
        if (strncmp(word, name, length) == 0 && word[length] == ' ') {
            snprintf(line, size, "%.*s", static_cast<int>(lineLength), at);
            return;
        }
        at += fullLength + (end != NULL ? 1 : 0);
    }
}
