/*
 * Builds a mirror's answer by rewriting the main source's JSON, so no second catalogue has to be
 * kept in step. ApiMirrorAnswer looks the key up in the table, waits out that mirror's delay, gets
 * the answer from ApiDetail or ApiVideoList and hands it to Mirrored, which edits it item by item.
 * The helpers leave the "$$$" and "#" separators in place, so the number and order of lines and
 * episodes stay the same.
 */
#include "sampleweb/api_mirrors.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "sampleweb/api_answers.h"

namespace sampleweb {
namespace {

using Json = nlohmann::ordered_json;

std::string Traditional(const std::string& title) {
    UErrorCode status = U_ZERO_ERROR;
    // Simplified to traditional, then ASCII letters and digits to full width.
    thread_local const std::unique_ptr<icu::Transliterator> convert(
        icu::Transliterator::createInstance("Simplified-Traditional; Halfwidth-Fullwidth",
                                            UTRANS_FORWARD, status));
    // The converter is created on the thread's first call, but status belongs to the present call.
    // After a failed creation later calls see U_ZERO_ERROR, and it takes the null test to catch
    // them. The title then goes out unchanged, without the blanks.
    if (!U_SUCCESS(status) || !convert) return title;
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(title);
    convert->transliterate(text);
    std::string out;
    text.toUTF8String(out);
    // Added after the conversion, which would widen these blanks too.
    return " " + out + " ";
}

std::string Renamed(std::string from, const std::string& prefix) {
    // "栗子m3u8$$$栗子mp4$$$腾讯线路": each line's own name gets the mirror's word in front.
    std::string renamed;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = from.find("$$$", start);
        std::string name =
            from.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Only a leading 栗子 is dropped: with the prefix 备用, 栗子m3u8 becomes 备用m3u8, while 腾讯线路
        // becomes 备用腾讯线路.
        if (name.rfind("栗子", 0) == 0) name = name.substr(std::string("栗子").size());
        renamed += prefix + name;
        if (end == std::string::npos) return renamed;
        renamed += "$$$";
        start = end + 3;
    }
}

// "第01集$ROOT/media/a.m3u8#第02集$…$$$…": each of the sample web's own media addresses gets
// "?from=KEY", which the media ignore, so that what a player plays tells whose line it was.
std::string MarkedAddresses(const std::string& url, std::string_view key) {
    const std::string mark = "?from=" + std::string(key);
    std::string marked;
    std::size_t start = 0;
    while (start <= url.size()) {
        std::size_t end = url.find('#', start);
        const std::size_t lineEnd = url.find("$$$", start);
        // The episode ends at whichever separator comes first. npos is the largest size_t, so a
        // separator that is not found loses this comparison by itself.
        if (lineEnd < end) end = lineEnd;
        if (end == std::string::npos) end = url.size();
        const std::string episode = url.substr(start, end - start);
        // An address that already has a query is left alone, since a second "?" would not start
        // another one.
        const bool own =
            episode.find("/media/") != std::string::npos && episode.find('?') == std::string::npos;
        marked += episode + (own ? mark : "");
        if (end == url.size()) break;
        const std::size_t separator = end == lineEnd ? 3 : 1;
        marked += url.substr(end, separator);
        start = end + separator;
    }
    return marked;
}

std::string Mirrored(const std::string& answer, std::string_view key) {
    // Parsing without exceptions turns broken JSON into a discarded value, which is no object, so
    // such an answer is passed on as it came.
    Json json = Json::parse(answer, nullptr, false);
    if (!json.is_object() || !json.contains("list")) return answer;
    const bool traditional = key == "fanti";
    for (Json& item : json["list"]) {
        if (traditional) item["vod_name"] = Traditional(item["vod_name"].get<std::string>());
        // get<std::string>() throws when the field is missing or no string, so each item needs
        // vod_play_from, and for fanti vod_name as well; vod_play_url may be missing.
        item["vod_play_from"] =
            Renamed(item["vod_play_from"].get<std::string>(), traditional ? "繁體" : "备用");
        if (item.contains("vod_play_url"))
            item["vod_play_url"] = MarkedAddresses(item["vod_play_url"].get<std::string>(), key);
    }
    return json.dump();
}

}  // namespace

const std::vector<ApiMirror>& ApiMirrors() {
    static const std::vector<ApiMirror> mirrors = {{"beiyong", "栗子备用", 250},
                                                   {"fanti", "栗子繁體", 0}};
    return mirrors;
}

std::optional<std::string> ApiMirrorAnswer(std::string_view key, std::string_view ac,
                                           std::string_view word, std::string_view ids,
                                           std::string_view page, const std::string& root) {
    for (const ApiMirror& mirror : ApiMirrors()) {
        if (mirror.key != key) continue;
        std::this_thread::sleep_for(std::chrono::milliseconds(mirror.delayMs));
        return Mirrored(
            ac == "detail" || !ids.empty() ? ApiDetail(ids, root) : ApiVideoList(word, root, page),
            key);
    }
    return std::nullopt;
}

}  // namespace sampleweb
