// The JSON shapes of shared lists. Each shape is recognised by the member that only it has:
// "urls" (a TVBox index of configurations), "api_site" (MoonTV/LunaTV), "sites" or
// "video.sites" (TVBox, zyfun); anything else is read as a plain list: arrays of source
// objects ("site", "tbl_site", a bare array) and objects of sources by name.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <tuple>

#include "extract/gbk_literal.h"
#include "sources/import_address.h"
#include "sources/import_readers.h"
#include "web/encoding.h"

namespace sources {
namespace {

using Json = nlohmann::ordered_json;

// Where clients keep a source's name and its interface address, in the order they win.
// "url" comes last: beside "httpApi" it is the site's home page.
constexpr std::array<const char*, 4> kNameKeys = {"name", "sourceName", "title", "key"};
constexpr std::array<const char*, 5> kAddressKeys = {"api", "apiUrl", "httpsApi", "httpApi", "url"};

// Parts of a TVBox configuration that are no sources: summed up, never read one by one.
constexpr std::array<const char*, 6> kNotSources = {"parses", "lives", "rules",
                                                    "ads",    "doh",   "flags"};

template <std::size_t N>
std::string FirstString(const Json& object, const std::array<const char*, N>& keys) {
    for (const char* key : keys) {
        const auto found = object.find(key);
        if (found != object.end() && found->is_string() &&
            !found->get_ref<const std::string&>().empty())
            return found->get<std::string>();
    }
    return {};
}

// TVBox writes numbers as numbers or as strings; nothing when there is none.
std::optional<long long> NumberField(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return std::nullopt;
    if (found->is_number_integer()) return found->get<long long>();
    if (found->is_string()) {
        const auto& text = found->get_ref<const std::string&>();
        if (!text.empty() && text.size() < 10 &&
            text.find_first_not_of("0123456789") == std::string::npos)
            return std::stoll(text);
    }
    return std::nullopt;
}

// A script or spider source: no collection interface, whatever its type says.
bool IsScriptAddress(std::string_view api) {
    const auto lower = extract::AsciiLower(api);
    return lower.starts_with("csp_") || lower.starts_with("./") || lower.ends_with(".js") ||
           lower.ends_with(".py") || lower.ends_with(".jar");
}

// Why an entry of this TVBox type is no source; "" for the collection interface (type 1
// JSON, type 0 XML, or no type as zyfun and ZY Player write them).
Text TypeRefusal(const Json& entry, std::string_view api) {
    const auto type = NumberField(entry, "type");
    if (type && (*type == 3 || *type == 4))
        return "是脚本或爬虫源（type "_gbk + std::to_string(*type) +
               "），不是采集接口，无法使用"_gbk;
    if (type && *type != 0 && *type != 1)
        return "类型不是采集接口（type "_gbk + std::to_string(*type) + "）"_gbk;
    if (IsScriptAddress(api)) return "是脚本或爬虫源，不是采集接口，无法使用"_gbk;
    return {};
}

void ReadEntry(ImportRead& read, const std::string& index, const Json& value,
               const std::string& memberName) {
    const Text where = ImportEntryWhere(index);
    if (!value.is_object()) {
        read.problems.push_back({where, "不是对象"_gbk});
        return;
    }
    std::string name = FirstString(value, kNameKeys);
    if (name.empty()) name = memberName;
    const std::string address = FirstString(value, kAddressKeys);
    if (auto why = TypeRefusal(value, address); !why.empty()) {
        read.problems.push_back({where, std::move(why)});
        return;
    }
    AddImportEntry(read, where, name, address, true);
}

void ReadArray(ImportRead& read, const Json& array) {
    for (std::size_t i = 0; i < array.size(); ++i)
        ReadEntry(read, std::to_string(i + 1), array[i], {});
}

void SumUpNotSources(ImportRead& read, const Json& object) {
    for (const char* part : kNotSources) {
        const auto found = object.find(part);
        if (found == object.end()) continue;
        const std::size_t count = found->is_array() || found->is_object() ? found->size() : 1;
        if (count > 0) read.ignored.push_back({part, count});
    }
}

// {"urls":[{"name","url"}]}, and the older {"storeHouse":[{"sourceName","sourceUrl"}]}.
bool ReadIndex(ImportRead& read, const Json& object) {
    bool found = false;
    for (const auto& [member, nameKey, addressKey] :
         {std::tuple{"urls", "name", "url"}, std::tuple{"storeHouse", "sourceName", "sourceUrl"}}) {
        const auto list = object.find(member);
        if (list == object.end() || !list->is_array()) continue;
        found = true;
        for (const auto& config : *list) {
            if (!config.is_object()) continue;
            const std::string address =
                NormalizeImportAddress(FirstString(config, std::array{addressKey}));
            if (!IsWebAddress(address)) continue;
            std::string name = FirstString(config, std::array{nameKey});
            if (name.empty()) name = HostOf(address);
            read.configs.push_back({web::Utf8ToText(name), web::Utf8ToText(address)});
        }
    }
    return found;
}

bool IsNotSources(const std::string& key) {
    return std::any_of(kNotSources.begin(), kNotSources.end(),
                       [&key](const char* part) { return key == part; });
}

void ReadPlainObject(ImportRead& read, const Json& object) {
    SumUpNotSources(read, object);
    for (const auto& [key, value] : object.items()) {
        if (IsNotSources(key)) continue;
        if (value.is_array())
            ReadArray(read, value);
        else if (value.is_object())
            ReadEntry(read, key, value, key);
        else if (value.is_string() && LooksLikeCollectionApi(value.get_ref<const std::string&>()))
            AddImportEntry(read, ImportEntryWhere(key), key, value.get_ref<const std::string&>(),
                           true);
    }
}

}  // namespace

void ReadJsonImport(const Json& json, ImportRead& read) {
    if (json.is_array()) {
        ReadArray(read, json);
        return;
    }
    if (!json.is_object()) {
        read.problems.push_back({"JSON", "不是数组或对象"_gbk});
        return;
    }
    if (ReadIndex(read, json)) return;
    if (const auto moon = json.find("api_site"); moon != json.end() && moon->is_object()) {
        // MoonTV/LunaTV: KEY -> {name, api, detail}; "detail" is a web page, not asked.
        for (const auto& [key, value] : moon->items()) ReadEntry(read, key, value, key);
        return;
    }
    const Json* holder = &json;
    if (const auto video = json.find("video");
        video != json.end() && video->is_object() && video->contains("sites"))
        holder = &*video;
    if (const auto sites = holder->find("sites"); sites != holder->end() && sites->is_array()) {
        ReadArray(read, *sites);
        SumUpNotSources(read, json);
        if (holder != &json) SumUpNotSources(read, *holder);
        return;
    }
    ReadPlainObject(read, json);
    if (read.entries.empty() && read.problems.empty())
        read.problems.push_back({"JSON", "没有找到资源站列表"_gbk});
}

}  // namespace sources
