// Relative addresses of playlists and pages resolved as a browser resolves them; the host of an
// address.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "web/url_join.h"

namespace {

TEST(JoinUrl, ResolvesReferencesAgainstTheBase) {
    const std::string base = "http://cdn.example:8080/films/abc/index.m3u8?token=1";
    const struct {
        const char* reference;
        const char* expected;
    } cases[] = {
        {"seg0.ts", "http://cdn.example:8080/films/abc/seg0.ts"},
        {"hd/seg0.ts?k=2", "http://cdn.example:8080/films/abc/hd/seg0.ts?k=2"},
        {"../other/seg0.ts", "http://cdn.example:8080/films/other/seg0.ts"},
        {"/root.ts", "http://cdn.example:8080/root.ts"},
        {"//ads.example/a.ts", "http://ads.example/a.ts"},
        {"https://ads.example/b/c.ts", "https://ads.example/b/c.ts"},
        {"", "http://cdn.example:8080/films/abc/index.m3u8?token=1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(web::JoinUrl(base, c.reference), c.expected) << c.reference;
}

TEST(JoinUrl, NoAbsoluteBaseGivesNothing) {
    EXPECT_EQ(web::JoinUrl("index.m3u8", "seg0.ts"), "");
    EXPECT_EQ(web::JoinUrl("", "seg0.ts"), "");
}

}  // namespace

TEST(AuthorityOf, HostAndPortWithoutSchemeUserPathQueryOrFragment) {
    // address -> its host and port
    const std::map<std::string, std::string> cases = {
        {"https://user:pw@Api.Example.com:81/p?q=1#f", "Api.Example.com:81"},
        {"http://v.qq.com/x/1.html", "v.qq.com"},
        {"v.qq.com/x/1.html", "v.qq.com"},
        {"http://host.test?x=1", "host.test"},
        {"http://host.test#top", "host.test"},
        {"http://", ""}};
    for (const auto& [address, authority] : cases)
        EXPECT_EQ(web::AuthorityOf(address), authority) << address;
}
