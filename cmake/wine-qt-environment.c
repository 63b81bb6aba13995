// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the Windows program that its command line names, with the rest of that line, after
// setting every variable BOLLENSPIND_WINE_QT_x of its environment as QT_x (cmake/wine-run.sh
// says why), and ends with the program's exit status. The program shares its standard handles,
// and ends with it: a test stopped for its time limit leaves nothing running.
#include <stdlib.h>
#include <wchar.h>
#include <windows.h>

static const wchar_t kRenamed[] = L"BOLLENSPIND_WINE_";

// The command line after its first word, which ends at a blank outside quotes.
static wchar_t* AfterFirstWord(wchar_t* line) {
    int quoted = 0;
    for (; *line && (quoted || (*line != L' ' && *line != L'\t')); ++line)
        if (*line == L'"') quoted = !quoted;
    while (*line == L' ' || *line == L'\t') ++line;
    return line;
}

static void NameBack(void) {
    wchar_t* block = GetEnvironmentStringsW();
    const size_t renamed = wcslen(kRenamed);
    for (const wchar_t* entry = block; *entry; entry += wcslen(entry) + 1) {
        const wchar_t* equals = wcschr(entry + 1, L'=');
        if (wcsncmp(entry, kRenamed, renamed) != 0 || !equals) continue;
        wchar_t* name = _wcsdup(entry + renamed);
        name[equals - entry - renamed] = 0;
        SetEnvironmentVariableW(name, equals + 1);
        free(name);
    }
    FreeEnvironmentStringsW(block);
}

int wmain(void) {
    NameBack();
    HANDLE job = CreateJobObjectW(NULL, NULL);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {0};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    STARTUPINFOW startup = {sizeof startup};
    PROCESS_INFORMATION process;
    if (!CreateProcessW(NULL, AfterFirstWord(GetCommandLineW()), NULL, NULL, TRUE, CREATE_SUSPENDED, NULL, NULL,
                        &startup, &process))
        return 127;
    AssignProcessToJobObject(job, process.hProcess);
    ResumeThread(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    return (int)status;
}
