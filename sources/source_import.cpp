#include "sources/source_import.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "base/ini_text.h"
#include "base/url_read.h"
#include "extract/gbk_literal.h"
#include "web/encoding.h"
#include "web/outcome_words.h"

namespace sources {
namespace {

using Json = nlohmann::json;

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

Text LineWhere(std::size_t number) { return "第"_gbk + std::to_string(number) + "行"_gbk; }
Text EntryWhere(const std::string& index) { return "第"_gbk + web::Utf8ToText(index) + "项"_gbk; }

// Why a name and address make no source; "" when they do.
Text Refusal(std::string_view name, std::string_view address) {
    if (name.empty()) return "没有名称"_gbk;
    if (name.find_first_of("=[];#\r\n") != std::string_view::npos) return "名称含有 = [ ] ; #"_gbk;
    if (address.empty()) return "没有地址"_gbk;
    if (!IsWebAddress(address)) return "地址不是 http(s) 地址"_gbk;
    return {};
}

void AddEntry(ImportRead& read, const Text& where, std::string_view name, std::string_view address, bool on) {
    name = Trimmed(name);
    address = Trimmed(address);
    if (auto why = Refusal(name, address); !why.empty()) {
        read.problems.push_back({where, why});
        return;
    }
    read.entries.push_back({web::Utf8ToText(name), web::Utf8ToText(address), on});
}

ImportRead ReadLines(std::string_view text) {
    ImportRead read;
    bool inApiSection = true;  // lines before any heading are sources
    std::size_t number = 0;
    for (std::size_t start = 0; start <= text.size();) {
        const auto end = text.find('\n', start);
        const auto stop = end == std::string_view::npos ? text.size() : end;
        const auto raw = text.substr(start, stop - start);
        start = stop + 1;
        ++number;
        const auto line = Trimmed(raw);
        if (const auto section = base::IniSectionName(line)) {
            inApiSection = base::SameIniName(*section, "apisites");
            continue;
        }
        if (!inApiSection) continue;
        const auto off = SwitchedOffLine(line);
        if (line.empty() || (!off && (line[0] == ';' || line[0] == '#'))) continue;
        const auto entry = off ? *off : line;
        const auto equals = entry.find('=');
        if (equals == std::string_view::npos) {
            read.problems.push_back({LineWhere(number), "没有“=”，不是 名称=地址"_gbk});
            continue;
        }
        AddEntry(read, LineWhere(number), entry.substr(0, equals), entry.substr(equals + 1), !off);
    }
    return read;
}

std::string StringField(const Json& object, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const auto found = object.find(key);
        if (found != object.end() && found->is_string()) return found->get<std::string>();
    }
    return {};
}

void ReadObject(ImportRead& read, const std::string& index, const Json& value, const std::string& memberName) {
    if (!value.is_object()) {
        read.problems.push_back({EntryWhere(index), "不是对象"_gbk});
        return;
    }
    std::string name = StringField(value, {"name", "key"});
    if (name.empty()) name = memberName;
    AddEntry(read, EntryWhere(index), name, StringField(value, {"api", "url"}), true);
}

void ReadArray(ImportRead& read, const Json& array) {
    for (std::size_t i = 0; i < array.size(); ++i) ReadObject(read, std::to_string(i + 1), array[i], {});
}

ImportRead ReadJson(const Json& json) {
    ImportRead read;
    if (json.is_array()) {
        ReadArray(read, json);
    } else if (json.is_object()) {
        // A list kept as a member ("sites": [...]) or objects by name.
        for (const auto& [key, value] : json.items()) {
            if (value.is_array())
                ReadArray(read, value);
            else if (value.is_object())
                ReadObject(read, key, value, key);
        }
        if (read.entries.empty() && read.problems.empty())
            read.problems.push_back({"JSON", "没有找到资源站列表"_gbk});
    } else {
        read.problems.push_back({"JSON", "不是数组或对象"_gbk});
    }
    return read;
}

// Why an address gave no list, in words that tell a silent server from a refused connection.
Text ReadWhy(const web::FetchOutcome& outcome, bool emptyAnswer) {
    if (emptyAnswer) return "服务器返回的内容是空的"_gbk;
    switch (outcome.failure) {
        case web::FetchFailure::Connect: return "连不上：连接被拒绝或主机不可达，请检查地址和端口"_gbk;
        case web::FetchFailure::Timeout: return "超时：服务器一直没有回应"_gbk;
        case web::FetchFailure::Resolve: return "找不到主机：域名解析失败"_gbk;
        default: break;
    }
    if (outcome.Answered() && !outcome.Success() && !outcome.incomplete)
        return "服务器回答 HTTP "_gbk + std::to_string(outcome.status) + "，没有给出列表"_gbk;
    return web::OutcomeWords(outcome);
}

}  // namespace

ImportBytes LoadImportBytes(const std::string& fileOrAddress, std::stop_token stop) {
    if (IsWebAddress(fileOrAddress)) {
        auto read = base::ReadUrl(web::Utf8ToText(fileOrAddress), kImportTimeoutSeconds, stop);
        if (read.outcome.Success() && read.bytes.empty()) return {{}, "empty answer from " + fileOrAddress, ReadWhy(read.outcome, true)};
        if (read.bytes.empty())
            return {{}, "no whole 2xx answer from " + fileOrAddress, ReadWhy(read.outcome, false)};
        return {std::move(read.bytes), {}};
    }
    std::error_code error;
    if (!std::filesystem::exists(fileOrAddress, error)) return {{}, "no such file: " + fileOrAddress, "没有这个文件"_gbk};
    if (!std::filesystem::is_regular_file(fileOrAddress, error))
        return {{}, "not a file: " + fileOrAddress, "这不是一个文件（是文件夹？）"_gbk};
    std::ifstream probe(fileOrAddress, std::ios::binary);
    if (!probe) return {{}, "cannot read: " + fileOrAddress, "文件无法读取（没有读取权限？）"_gbk};
    return {base::ReadFileBytes(fileOrAddress), {}};
}

ImportRead ReadImport(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    const auto text = Trimmed(bytes);
    if (text.empty()) return {{}, {{"文件"_gbk, "是空的"_gbk}}};
    if (text.front() == '{' || text.front() == '[') {
        Json json = Json::parse(text, nullptr, false);
        if (!json.is_discarded()) return ReadJson(json);
        // "[apisites]" starts an INI file; "{" can only be JSON.
        if (text.front() == '{') return {{}, {{"JSON", "不是有效的 JSON"_gbk}}};
    }
    return ReadLines(bytes);
}

ImportPlan PlanImport(const SourceList& list, const ImportRead& read) {
    ImportPlan plan;
    plan.refused = read.problems;
    SourceList planned = list;  // names and addresses as they will be
    for (const auto& entry : read.entries) {
        if (const auto existing = planned.IndexOfAddress(entry.address)) {
            plan.skipped.push_back({entry, planned.All()[*existing].name});
            continue;
        }
        ImportEntry added = entry;
        added.name = planned.FreeName(entry.name);
        planned.Add(added.name, added.address, added.on);
        plan.added.push_back(std::move(added));
    }
    return plan;
}

void ApplyImport(SourceList& list, const ImportPlan& plan) {
    for (const auto& entry : plan.added) list.Add(entry.name, entry.address, entry.on);
}

}  // namespace sources
