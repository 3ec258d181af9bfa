#pragma once
// The sixteen resource sites in search order, the six category pages, and the rules that
// turn a result page into rows. Roots come from the settings (base::SiteRoots).
#include <array>
#include <span>
#include <vector>

#include "base/settings.h"
#include "extract/regex_matcher.h"
#include "extract/text.h"
#include "search/worker_sink.h"

namespace search {

enum class SiteBody {
    WdSubmit,    // "wd=" word "&submit=search"
    Wd,          // "wd=" word
    SearchWord,  // "searchword=" word
};

enum class WordEncoding { Utf8, Gbk };

enum class LinkBase {
    RootSlash,  // root + "/"
    Root,       // root alone
};

struct ResourceSite {
    int number;              // 1..16, the place in the table and the [sites] key
    const char* name;        // 来源; also the key of the detail rules
    const char* statusText;  // shown while its page loads
    const char* searchPath;  // appended to the root
    SiteBody body;
    WordEncoding encoding;
    const char* rowPattern;
    LinkBase linkBase;
    int categoryGroup;  // sub-match shown as 类别
    int updateGroup;    // sub-match shown as 更新时间
    bool removeNbsp;    // drop every "&nbsp;" from the title
};

inline constexpr int kSiteCount = base::kSiteCount;

std::span<const ResourceSite, kSiteCount> Sites();
// The site of that name, or nullptr.
const ResourceSite* SiteByName(const Text& name);

// A site as a search asks it: its rules and the root they apply to. The sixteen take
// their roots from the settings; a source after them brings rules and root of its own.
struct SiteSource {
    const ResourceSite* site;
    Text root;
};
// The sixteen sites with their roots, in search order.
std::vector<SiteSource> SearchSources(const base::SiteRoots& roots);
SiteSource SourceOf(const ResourceSite& site, const base::SiteRoots& roots);

// The POST body with the word percent-encoded (every byte, letters too) in the site's encoding.
Text SearchBody(const ResourceSite& site, const Text& word);
Text SearchAddress(const ResourceSite& site, const base::SiteRoots& roots);
Text SearchAddress(const SiteSource& source);
Text LinkBaseOf(const SiteSource& source);

// Runs the site's row pattern over a page; returns the number of rows (0 when the engine
// rejects the pattern or nothing matches). Rows are then taken one by one with RowAt.
int MatchRows(extract::RegexMatcher& matcher, const ResourceSite& site, extract::SubjectPtr page);
// Row i (1-based) of the last MatchRows.
ResultRow RowAt(const extract::RegexMatcher& matcher, const SiteSource& source, int i);
// All rows of a page at once.
std::vector<ResultRow> RowsOfPage(const ResourceSite& site, const base::SiteRoots& roots,
                                  const Text& page);

// A page of the category listing: fetched with GET, cut with its site's rules.
struct CategoryPage {
    int site;          // number in the site table
    const char* path;  // appended to the site's root
    const char* statusText;
};

inline constexpr int kCategoryPageCount = 6;
std::span<const CategoryPage, kCategoryPageCount> CategoryPages();
Text CategoryPageAddress(const CategoryPage& page, const base::SiteRoots& roots);

}  // namespace search
