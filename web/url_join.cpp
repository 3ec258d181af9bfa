#include "web/url_join.h"

#include <curl/curl.h>

#include <memory>

namespace web {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

}  // namespace

std::string JoinUrl(std::string_view base, std::string_view reference) {
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) return {};
    // Bytes past ASCII and blanks are allowed through as they are: the transfer escapes them.
    constexpr unsigned int kFlags = CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE;
    if (curl_url_set(url.get(), CURLUPART_URL, std::string(base).c_str(), kFlags) != CURLUE_OK)
        return {};
    // Setting a URL on a handle that holds one resolves it against that one.
    if (!reference.empty() &&
        curl_url_set(url.get(), CURLUPART_URL, std::string(reference).c_str(), kFlags) != CURLUE_OK)
        return {};
    char* joined = nullptr;
    if (curl_url_get(url.get(), CURLUPART_URL, &joined, 0) != CURLUE_OK || !joined) return {};
    std::string result(joined);
    curl_free(joined);
    return result;
}

std::string_view AuthorityOf(std::string_view address) {
    const std::size_t scheme = address.find("://");
    const std::size_t from = scheme == std::string_view::npos ? 0 : scheme + 3;
    auto authority = address.substr(from, address.find_first_of("/?#", from) - from);
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    return authority;
}

}  // namespace web
