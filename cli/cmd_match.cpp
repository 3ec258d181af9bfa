// match PATTERN: runs the matcher over a subject read from stdin, as the page parsers do.
#include <iostream>
#include <iterator>
#include <string>

#include "cli/commands.h"
#include "extract/regex_matcher.h"
#include "web/encoding.h"

namespace cli {

// Exit code 0 covers a finished search even without a match; 1 means a rejected pattern or a
// search that gave up, 2 a wrong call.
int Match(const Context&, const Args& args) {
    if (args.size() != 1) {
        std::cerr << "usage: lizhou-cli match PATTERN < SUBJECT\n"
                     "  prints the number of matches, then per match its number and groups\n";
        return 2;
    }
    const std::string subject{std::istreambuf_iterator<char>(std::cin),
                              std::istreambuf_iterator<char>()};
    extract::RegexMatcher matcher;
    if (!matcher.Create(web::Utf8ToText(args[0]), web::Utf8ToText(subject))) {
        std::cout << "count: 0" << std::endl;  // before the error on a shared stream
        std::cerr << "error: pattern rejected\n";
        return 1;
    }
    std::cout << "count: " << matcher.Count() << '\n';
    // Matches and groups are numbered from 1, so both loops include the count itself. A pattern
    // without groups prints the match number alone.
    for (int i = 1; i <= matcher.Count(); ++i) {
        std::cout << i;
        for (int j = 1; j <= matcher.GroupCount(); ++j)
            std::cout << '\t' << web::TextToUtf8(matcher.SubMatch(i, j));
        std::cout << '\n';
    }
    // Asked only after the printing, so the matches found before the limit are still shown, and
    // the exit code tells the caller that the list may be incomplete.
    if (matcher.GaveUp()) {
        std::cout.flush();
        std::cerr << "error: the engine gave up at its limit; the rest of the subject was not "
                     "searched\n";
        return 1;
    }
    return 0;
}

}  // namespace cli
