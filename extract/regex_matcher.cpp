#include "extract/regex_matcher.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <vector>

#include "extract/gbk_literal.h"
#include "extract/gbk_tables.h"
#include "extract/subject.h"

namespace extract {

namespace {

constexpr std::string_view kQuoteMarker = "#引号"_gbk;

// Steps one search may take before the run gives up: a pattern whose lazy spans cannot
// close otherwise backtracks for minutes over a large page.
constexpr uint32_t kMatchLimit = 10'000'000;
// A repeated group such as (?:.|\n)*? needs stack in proportion to the span it covers:
// the JIT stack grows from its start size as needed up to the bound, and where even that
// is not enough the interpreter (whose backtracking lives on the heap, within its own
// bound) takes that search over.
constexpr PCRE2_SIZE kJitStackStart = 32 * 1024;
constexpr PCRE2_SIZE kJitStackMax = 64 * 1024 * 1024;
constexpr uint32_t kHeapLimitKibibytes = 256 * 1024;

// The ECMAScript flavour on PCRE2: \u and \x as in script, [] and [^] allowed, an unset
// group's back-reference matches empty; no \C, which could split a character.
constexpr uint32_t kBaseOptions = PCRE2_UTF | PCRE2_ALT_BSUX | PCRE2_ALLOW_EMPTY_CLASS |
                                  PCRE2_MATCH_UNSET_BACKREF | PCRE2_NEVER_BACKSLASH_C;

template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using CompileContext = std::unique_ptr<pcre2_compile_context,
                                       Deleter<pcre2_compile_context, pcre2_compile_context_free>>;
using Code = std::unique_ptr<pcre2_code, Deleter<pcre2_code, pcre2_code_free>>;
using MatchContext =
    std::unique_ptr<pcre2_match_context, Deleter<pcre2_match_context, pcre2_match_context_free>>;
using MatchData =
    std::unique_ptr<pcre2_match_data, Deleter<pcre2_match_data, pcre2_match_data_free>>;
using JitStack = std::unique_ptr<pcre2_jit_stack, Deleter<pcre2_jit_stack, pcre2_jit_stack_free>>;

Text ReplaceQuoteMarker(const Text& pattern) {
    Text out;
    std::size_t from = 0;
    for (std::size_t at; (at = pattern.find(kQuoteMarker, from)) != Text::npos;) {
        out.append(pattern, from, at - from);
        out += '"';
        from = at + kQuoteMarker.size();
    }
    out.append(pattern, from);
    return out;
}

Code Compile(const std::string& utf8Pattern, bool matchCase, bool multiline) {
    CompileContext context(pcre2_compile_context_create(nullptr));
    if (!context) return nullptr;
    // Line breaks are CR, LF and CRLF: the dot matches neither, ^ and $ see all three.
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_ANYCRLF);
    uint32_t options = kBaseOptions;
    if (!matchCase) options |= PCRE2_CASELESS;
    options |= multiline ? PCRE2_MULTILINE : PCRE2_DOLLAR_ENDONLY;
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    Code code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(utf8Pattern.data()), utf8Pattern.size(),
                            options, &error, &errorOffset, context.get()));
    if (code) pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);  // the interpreter remains
    return code;
}

}  // namespace

struct RegexMatcher::Run {
    explicit Run(SubjectPtr searched) : subject(std::move(searched)) {}

    Text Slice(std::size_t utf8Begin, std::size_t utf8End) const {
        return subject->Slice(utf8Begin, utf8End);
    }
    // Offsets of group j (0: the whole match) of match i, both 0-based.
    PCRE2_SIZE Begin(int i, int j) const { return offsets[Slot(i, j)]; }
    PCRE2_SIZE End(int i, int j) const { return offsets[Slot(i, j) + 1]; }
    std::size_t Slot(int i, int j) const {
        return (static_cast<std::size_t>(i) * (groups + 1) + static_cast<std::size_t>(j)) * 2;
    }
    Text Group(int i, int j) const {
        return Begin(i, j) == PCRE2_UNSET ? Text() : Slice(Begin(i, j), End(i, j));
    }
    void Expand(const Text& replacement, int i, Text& out) const;

    Text pattern;
    const SubjectPtr subject;
    bool accepted = false;
    bool gaveUp = false;
    int groups = 0;
    int count = 0;
    std::vector<PCRE2_SIZE> offsets;  // (groups + 1) begin/end pairs per match, UTF-8
};

// Replacement syntax of script: $$, $&, $`, $', $n and $nn.
void RegexMatcher::Run::Expand(const Text& replacement, int i, Text& out) const {
    auto digit = [&](std::size_t pos) {
        return pos < replacement.size() && replacement[pos] >= '0' && replacement[pos] <= '9'
                   ? replacement[pos] - '0'
                   : -1;
    };
    for (std::size_t pos = 0; pos < replacement.size();) {
        const std::size_t length = CharLength(replacement, pos);
        if (replacement[pos] != '$' || pos + 1 == replacement.size()) {
            out.append(replacement, pos, length);
            pos += length;
            continue;
        }
        const char next = replacement[pos + 1];
        const int first = digit(pos + 1);
        const int second = digit(pos + 2);
        if (next == '$') {
            out += '$';
            pos += 2;
        } else if (next == '&') {
            out += Group(i, 0);
            pos += 2;
        } else if (next == '`') {
            out += Slice(0, Begin(i, 0));
            pos += 2;
        } else if (next == '\'') {
            out += Slice(End(i, 0), subject->utf8().size());
            pos += 2;
        } else if (first >= 0 && second >= 0 && first * 10 + second >= 1 &&
                   first * 10 + second <= groups) {
            out += Group(i, first * 10 + second);
            pos += 3;
        } else if (first >= 1 && first <= groups) {
            out += Group(i, first);
            pos += 2;
        } else {
            out += '$';
            pos += 1;
        }
    }
}

RegexMatcher::RegexMatcher() = default;
RegexMatcher::~RegexMatcher() = default;
RegexMatcher::RegexMatcher(const RegexMatcher&) = default;
RegexMatcher& RegexMatcher::operator=(const RegexMatcher&) = default;

bool RegexMatcher::Create(const Text& pattern, const Text& subject, bool matchCase, bool multiline,
                          bool global, bool quoteMarker) {
    return Create(pattern, Subject::FromGbk(subject), matchCase, multiline, global, quoteMarker);
}

bool RegexMatcher::Create(const Text& pattern, SubjectPtr subject, bool matchCase, bool multiline,
                          bool global, bool quoteMarker) {
    auto run = std::make_shared<Run>(std::move(subject));
    run->pattern = quoteMarker ? ReplaceQuoteMarker(pattern) : pattern;
    run_ = run;  // even a rejected pattern replaces the previous run

    const Code code = Compile(GbkToUtf8(run->pattern), matchCase, multiline);
    if (!code) return false;
    uint32_t captures = 0;
    pcre2_pattern_info(code.get(), PCRE2_INFO_CAPTURECOUNT, &captures);
    run->groups = static_cast<int>(captures);
    run->accepted = true;

    MatchContext context(pcre2_match_context_create(nullptr));
    MatchData data(pcre2_match_data_create_from_pattern(code.get(), nullptr));
    if (!context || !data) return true;
    pcre2_set_match_limit(context.get(), kMatchLimit);
    pcre2_set_heap_limit(context.get(), kHeapLimitKibibytes);
    JitStack stack(pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr));
    if (stack) pcre2_jit_stack_assign(context.get(), nullptr, stack.get());

    const std::string_view text = run->subject->utf8();
    const auto* bytes = reinterpret_cast<PCRE2_SPTR>(text.data());
    const std::size_t pairs = captures + 1;
    uint32_t options = 0;
    for (PCRE2_SIZE start = 0; start <= text.size();) {
        if (stop_.stop_requested() || (maxMatches_ > 0 && run->count >= maxMatches_)) break;
        int rc =
            pcre2_match(code.get(), bytes, text.size(), start, options, data.get(), context.get());
        if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
            rc = pcre2_match(code.get(), bytes, text.size(), start, options | PCRE2_NO_JIT,
                             data.get(), context.get());
        // The subject was checked once; later calls would check it again from `start`.
        options |= PCRE2_NO_UTF_CHECK;
        if (rc == PCRE2_ERROR_NOMATCH) break;
        if (rc <= 0) {  // a limit: what lies beyond this point was never searched
            run->gaveUp = true;
            break;
        }
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
        for (std::size_t k = 0; k < pairs; ++k) {
            const bool set = k < static_cast<std::size_t>(rc) && ovector[2 * k] != PCRE2_UNSET;
            run->offsets.push_back(set ? ovector[2 * k] : PCRE2_UNSET);
            run->offsets.push_back(set ? ovector[2 * k + 1] : PCRE2_UNSET);
        }
        ++run->count;
        if (!global) break;
        const PCRE2_SIZE end = ovector[1];
        if (end > ovector[0]) {
            start = end;
        } else if (end < text.size()) {  // an empty match: move on one character
            start = end + 1;
            while (start < text.size() && (bytes[start] & 0xC0) == 0x80) ++start;
        } else {
            break;
        }
    }
    return true;
}

void RegexMatcher::Bound(int maxMatches, std::stop_token stop) {
    maxMatches_ = maxMatches;
    stop_ = std::move(stop);
}

int RegexMatcher::Count() const { return run_ ? run_->count : 0; }

bool RegexMatcher::GaveUp() const { return run_ && run_->gaveUp; }

Text RegexMatcher::SubMatch(int i, int j) const {
    if (!run_ || i < 1 || i > run_->count || j < 1 || j > run_->groups) return {};
    return run_->Group(i - 1, j);
}

Text RegexMatcher::MatchText(int i) const {
    if (!run_ || i < 1 || i > run_->count) return {};
    return run_->Group(i - 1, 0);
}

int RegexMatcher::GroupCount() const { return Count() > 0 ? run_->groups : 0; }

Text RegexMatcher::Replace(const Text& replacement) const {
    if (!run_ || !run_->accepted) return {};
    const Run& run = *run_;
    Text out;
    out.reserve(run.subject->utf8().size());
    PCRE2_SIZE copied = 0;  // UTF-8 offset up to which the subject has been copied
    for (int i = 0; i < run.count; ++i) {
        out += run.Slice(copied, run.Begin(i, 0));
        run.Expand(replacement, i, out);
        copied = run.End(i, 0);
    }
    out += run.Slice(copied, run.subject->utf8().size());
    return out;
}

Text RegexMatcher::Pattern() const { return run_ ? run_->pattern : Text(); }

}  // namespace extract
