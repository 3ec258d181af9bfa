/*
 * Turns a worker's callbacks into output lines as they arrive, as tab-separated text or as JSON.
 * One mutex guards the row counter, the title groups, the gathered site records and both streams,
 * so that lines from different threads do not mix. SiteDone only stores its record;
 * ShowFinalMessage prints the stored ones, in JSON mode alone. The two free functions build the
 * JSON text and touch no shared state.
 */
#include "cli/row_printer.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

#include "web/encoding.h"

namespace cli {

RowPrinter::RowPrinter(std::ostream& out, std::ostream& err, bool json)
    : out_(out), err_(err), json_(json) {}

void RowPrinter::SetSearching(bool) {}

// Row and group numbers restart together, so the next row printed has index 1 again.
void RowPrinter::ClearRows() {
    std::lock_guard lock(mutex_);
    rows_ = 0;
    groups_.Clear();
}

void RowPrinter::SetStatus(const Text& status) {
    // The window blanks the label before each text; only the texts themselves matter here.
    if (status.empty()) return;
    std::lock_guard lock(mutex_);
    err_ << web::TextToUtf8(status) << std::endl;
}

void RowPrinter::AppendRow(const search::ResultRow& row) {
    std::lock_guard lock(mutex_);
    // Counted before printing: the first row is number 1, and FinalMessage later gets the total.
    ++rows_;
    if (json_) {
        out_ << "{\"index\": " << rows_ << ", \"title\": " << JsonString(web::TextToUtf8(row.title))
             << ", \"site\": " << JsonString(web::TextToUtf8(row.site))
             << ", \"address\": " << JsonString(web::TextToUtf8(row.address))
             << ", \"category\": " << JsonString(web::TextToUtf8(row.category))
             << ", \"updated\": " << JsonString(web::TextToUtf8(row.updated));
        // Only API rows enter groups_, so a site's row has no "group" key. Add counts groups from
        // 0, hence the + 1.
        if (row.origin == search::RowOrigin::ApiSource)
            out_ << ", \"group\": " << groups_.Add(row).group + 1;
        out_ << "}";
    } else {
        out_ << rows_ << '\t' << web::TextToUtf8(row.title) << '\t' << web::TextToUtf8(row.site)
             << '\t' << web::TextToUtf8(row.address) << '\t' << web::TextToUtf8(row.category)
             << '\t' << web::TextToUtf8(row.updated);
    }
    // endl flushes, so a program reading a pipe gets the row at once.
    out_ << std::endl;
}

void RowPrinter::SiteDone(const search::SiteRecord& record) {
    std::lock_guard lock(mutex_);
    records_.push_back(record);
}

void RowPrinter::ShowFinalMessage(const Text& word) {
    std::lock_guard lock(mutex_);
    const auto message = web::TextToUtf8(search::FinalMessage(rows_, word));
    if (!json_) {
        out_ << message << std::endl;
        return;
    }
    out_ << "{\"message\": " << JsonString(message) << "}" << std::endl;
    // API sources are done in the order they answer; the records follow search order.
    std::stable_sort(
        records_.begin(), records_.end(),
        [](const search::SiteRecord& a, const search::SiteRecord& b) { return a.order < b.order; });
    for (const auto& record : records_) out_ << SiteRecordJson(record) << std::endl;
}

// Numbers and the boolean go in unquoted. An empty message leaves its key out altogether, so a
// reader must treat it as optional.
std::string SiteRecordJson(const search::SiteRecord& record) {
    return "{\"site\": " + JsonString(web::TextToUtf8(record.site)) +
           ", \"status\": " + std::to_string(record.status) +
           ", \"failure\": " + JsonString(search::FailureKind(record)) +
           ", \"incomplete\": " + (record.incomplete ? "true" : "false") +
           ", \"rows\": " + std::to_string(record.rows) + ", \"ms\": " + std::to_string(record.ms) +
           (record.message.empty()
                ? ""
                : ", \"message\": " + JsonString(web::TextToUtf8(record.message))) +
           "}";
}

// Bytes from 0x80 up are copied as they are, so the input has to be UTF-8 already for the JSON to
// be valid.
std::string JsonString(std::string_view utf8) {
    std::string json = "\"";
    for (const char c : utf8) {
        switch (c) {
            case '"':
                json += "\\\"";
                break;
            case '\\':
                json += "\\\\";
                break;
            case '\n':
                json += "\\n";
                break;
            case '\r':
                json += "\\r";
                break;
            case '\t':
                json += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x",
                                  static_cast<unsigned char>(c));
                    json += escaped;
                } else {
                    json += c;
                }
        }
    }
    return json + "\"";
}

}  // namespace cli
