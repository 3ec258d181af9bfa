/*
 * Turns a file or web address into new sources in separate stages: load the bytes, read them into
 * an ImportRead, plan, apply. ReadDecoded chooses the reader: JSON first, then a Base64 or Base58
 * wrapping, whose contents go through ReadDecoded again, then plain text. AddImportEntry is the
 * gate where a raw name and address become either an entry or a problem. PlanImport leaves the
 * list untouched and only ApplyImport changes it, so a plan can be shown or dropped first. Input
 * is handled as UTF-8 and converted to Text (GBK) when an entry is stored.
 */
#include "sources/source_import.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "base/ini_text.h"
#include "base/url_read.h"
#include "extract/gbk_literal.h"
#include "sources/import_address.h"
#include "sources/import_readers.h"
#include "sources/lenient_json.h"
#include "sources/text_codes.h"
#include "web/encoding.h"
#include "web/outcome_words.h"

namespace sources {
namespace {

// Why a name and address make no source; "" when they do.
Text Refusal(std::string_view name, std::string_view address) {
    // The order decides which reason is given when several apply: an entry with neither name nor
    // address is reported as nameless.
    if (name.empty()) return "没有名称"_gbk;
    if (name.find_first_of("\r\n") != std::string_view::npos) return "名称含有换行"_gbk;
    if (address.empty()) return "没有地址"_gbk;
    if (!IsWebAddress(address)) return "地址不是 http(s) 地址"_gbk;
    return {};
}

// Shared lists use "[官方]" and the like in names; a source name cannot hold the INI's
// own marks, so they become their full-width forms (GBK has them).
std::string NameForIni(std::string_view name) {
    static constexpr std::pair<char, std::string_view> kWide[] = {{'[', "\xE3\x80\x90"},
                                                                  {']', "\xE3\x80\x91"},
                                                                  {'=', "\xEF\xBC\x9D"},
                                                                  {';', "\xEF\xBC\x9B"},
                                                                  {'#', "\xEF\xBC\x83"}};
    std::string out;
    // Going byte by byte is enough in UTF-8: the bytes of a multi-byte character all have the high
    // bit set, so none can equal one of these ASCII marks.
    for (char c : name) {
        const auto* wide = std::find_if(std::begin(kWide), std::end(kWide),
                                        [c](const auto& w) { return w.first == c; });
        if (wide == std::end(kWide))
            out += c;
        else
            out += wide->second;
    }
    return out;
}

// A text that is all Base64 or Base58 digits: what it stands for, when that reads as a list.
std::optional<std::string> DecodedList(std::string_view text) {
    // The length test comes first so that size() - 2 cannot wrap below zero. One of these marks
    // means the text is readable already, except in the last two places, where "=" may be padding:
    // 24 characters ending in "==" have their first "=" at 22, which is not below 22, so decoding
    // goes on.
    if (text.size() < 16 || text.find_first_of("{[=:.") < text.size() - 2) return std::nullopt;
    for (auto decoded : {DecodeBase64(text), DecodeBase58(text)}) {
        if (!decoded) continue;
        auto inner = base::TrimAsciiBlanks(
            std::string_view(*decoded).substr(decoded->starts_with("\xEF\xBB\xBF") ? 3 : 0));
        // Ordinary letters can decode to noise, so a result counts only when it begins like JSON
        // or holds an address; otherwise the next decoding is tried.
        if (inner.starts_with("{") || inner.starts_with("[") ||
            inner.find("://") != std::string_view::npos)
            return std::string(inner);
    }
    return std::nullopt;
}

// "{", or "[" followed by what a JSON array starts with: "[apisites]" starts an INI file and
// "[name](https://…)" a Markdown text.
bool LooksLikeJson(std::string_view text) {
    // The tail is a suffix of text, so the difference in size is the offset of its first byte.
    // Blanks and comments alone give at == text.size(), which is not JSON.
    const auto at = text.size() - FirstSignificantTail(text).size();
    if (at >= text.size()) return false;
    if (text[at] == '{') return true;
    if (text[at] != '[') return false;
    const auto rest = FirstSignificantTail(text.substr(at + 1));
    // A lone "[" counts as JSON, so the user is told where reading stopped.
    return rest.empty() ||
           std::string_view("{[]\"-0123456789tfn").find(rest.front()) != std::string_view::npos;
}

ImportRead ReadDecoded(std::string_view bytes, int depth);

ImportRead ReadJsonText(std::string_view text) {
    ImportRead read;
    const auto json = ParseLenientJson(text);
    if (json.Read()) {
        ReadJsonImport(json.value, read);
    } else {
        read.problems.push_back({"第"_gbk + std::to_string(json.line) + "行第"_gbk +
                                     std::to_string(json.column) + "列"_gbk,
                                 "不是有效的 JSON，读到这里无法继续（整个文件未导入）"_gbk});
    }
    return read;
}

ImportRead ReadDecoded(std::string_view bytes, int depth) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    const auto text = base::TrimAsciiBlanks(bytes);
    ImportRead read;
    if (text.empty()) {
        // An empty local file is reported here, since LoadImportBytes gives no error for it; an
        // empty web answer is refused there already.
        read.problems.push_back({"文件"_gbk, "是空的"_gbk});
        return read;
    }
    if (LooksLikeJson(text)) return ReadJsonText(text);
    // depth counts the wrappings already removed and bounds the recursion.
    if (depth < 2)
        if (const auto decoded = DecodedList(text)) return ReadDecoded(*decoded, depth + 1);
    // Takes bytes, not the trimmed text, so blank lines at the start are still there when lines
    // are numbered.
    ReadTextImport(bytes, read);
    return read;
}

// Why an address gave no list, in words that tell a silent server from a refused connection.
Text ReadWhy(const web::FetchOutcome& outcome, bool emptyAnswer) {
    // Tested first because an empty 2xx answer is a success to outcome and has no failure to put
    // in words.
    if (emptyAnswer) return "服务器返回的内容是空的"_gbk;
    switch (outcome.failure) {
        case web::FetchFailure::Connect:
            return "连不上：连接被拒绝或主机不可达，请检查地址和端口"_gbk;
        case web::FetchFailure::Timeout:
            return "超时：服务器一直没有回应"_gbk;
        case web::FetchFailure::Resolve:
            return "找不到主机：域名解析失败"_gbk;
        default:
            break;
    }
    // Only a whole answer outside 2xx, such as 404, is described by its status; one cut off midway
    // falls through to OutcomeWords.
    if (outcome.Answered() && !outcome.Success() && !outcome.incomplete)
        return "服务器回答 HTTP "_gbk + std::to_string(outcome.status) + "，没有给出列表"_gbk;
    return web::OutcomeWords(outcome);
}

}  // namespace

Text ImportLineWhere(std::size_t number) { return "第"_gbk + std::to_string(number) + "行"_gbk; }
Text ImportEntryWhere(std::string_view index) {
    return "第"_gbk + web::Utf8ToText(index) + "项"_gbk;
}

void AddImportEntry(ImportRead& read, const Text& where, std::string_view name,
                    std::string_view address, bool on) {
    const auto trimmedName = base::TrimAsciiBlanks(name);
    const auto normalized = NormalizeImportAddress(address);
    // The address is judged after normalizing, the name before NameForIni, whose replacements can
    // neither empty a name nor remove a line break.
    if (auto why = Refusal(trimmedName, normalized); !why.empty()) {
        read.problems.push_back({where, why});
        return;
    }
    read.entries.push_back(
        {web::Utf8ToText(NameForIni(trimmedName)), web::Utf8ToText(normalized), on});
}

Text IgnoredSummary(const std::vector<ImportIgnored>& ignored) {
    Text summary;
    for (const auto& part : ignored)
        summary += (summary.empty() ? "" : "、"_gbk) + part.part + " " + std::to_string(part.count);
    return summary;
}

ImportBytes LoadImportBytes(const std::string& fileOrAddress, std::stop_token stop) {
    if (IsWebAddress(fileOrAddress)) {
        auto read = base::ReadUrl(web::Utf8ToText(fileOrAddress), kImportTimeoutSeconds, stop);
        // Every failure must fill error, not just why: LoadAndReadImport tells failure from
        // success by error alone.
        if (read.outcome.Success() && read.bytes.empty())
            return {{}, "empty answer from " + fileOrAddress, ReadWhy(read.outcome, true)};
        if (read.bytes.empty())
            return {{}, "no whole 2xx answer from " + fileOrAddress, ReadWhy(read.outcome, false)};
        return {std::move(read.bytes), {}};
    }
    // With an error_code these calls do not throw; a path that cannot be looked up gives false and
    // is reported as missing.
    std::error_code error;
    if (!std::filesystem::exists(fileOrAddress, error))
        return {{}, "no such file: " + fileOrAddress, "没有这个文件"_gbk};
    if (!std::filesystem::is_regular_file(fileOrAddress, error))
        return {{}, "not a file: " + fileOrAddress, "这不是一个文件（是文件夹？）"_gbk};
    std::ifstream probe(fileOrAddress, std::ios::binary);
    if (!probe) return {{}, "cannot read: " + fileOrAddress, "文件无法读取（没有读取权限？）"_gbk};
    return {base::ReadFileBytes(fileOrAddress), {}};
}

ImportRead ReadImport(std::string_view bytes) { return ReadDecoded(bytes, 0); }

ImportLoaded LoadAndReadImport(const std::string& fileOrAddress, std::stop_token stop) {
    auto loaded = LoadImportBytes(fileOrAddress, stop);
    if (!loaded.error.empty()) return {std::move(loaded.error), {}, std::move(loaded.why)};
    return {{}, ReadImport(loaded.bytes)};
}

ImportPlan PlanImport(const SourceList& list, const ImportRead& read) {
    ImportPlan plan;
    plan.refused = read.problems;
    plan.configs = read.configs;
    plan.ignored = read.ignored;
    if (!read.configs.empty()) return plan;  // an index: the user picks a configuration
    // Names and addresses as they will be, looked up by hash: a shared list may hold
    // over a thousand sources.
    std::unordered_map<std::string, Text> byAddress;
    std::unordered_set<Text> names;
    for (const auto& source : list.All()) {
        names.insert(source.name);
        // emplace keeps the first of two sources sharing an address, so a skipped entry names the
        // earlier one.
        if (!source.address.empty()) byAddress.emplace(AddressKey(source.address), source.name);
    }
    for (const auto& entry : read.entries) {
        const auto key = AddressKey(entry.address);
        if (const auto existing = byAddress.find(key); existing != byAddress.end()) {
            plan.skipped.push_back({entry, existing->second});
            continue;
        }
        ImportEntry added = entry;
        // The number is put after the entry's own name, not after the last attempt: with "A" and
        // "A2" taken, "A" becomes "A3", not "A23".
        for (int number = 2; names.contains(added.name); ++number)
            added.name = entry.name + std::to_string(number);
        // Added entries join both tables at once, so a repeated address later in the same import
        // is skipped and a repeated name gets the next number.
        names.insert(added.name);
        byAddress.emplace(key, added.name);
        plan.added.push_back(std::move(added));
    }
    return plan;
}

void ApplyImport(SourceList& list, const ImportPlan& plan) {
    // Add checks each entry again and leaves out one whose name has been taken since, but it does
    // not compare addresses, so apply a plan to the list it was made from.
    for (const auto& entry : plan.added) list.Add(entry.name, entry.address, entry.on);
}

}  // namespace sources
