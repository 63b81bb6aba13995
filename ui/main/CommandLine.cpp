// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/CommandLine.h"

#include <string_view>

#include "ui/main/ProgramTexts.h"

std::optional<int> AnswerCommandLine(int argc, const char* const argv[], std::FILE* out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(kHelpText, out);
            return 0;
        }
        if (argument == "--version") {
            // The release's own number; the windows show the version they were made as.
            std::fprintf(out, "%s %s\n%s %s\n%s\n", kApplicationTitle, BOLLENSPIND_VERSION, kRightsNotice, kAuthorName,
                         kLicenceLine);
            return 0;
        }
    }
    return std::nullopt;
}
