#pragma once
// Addresses written relative to a page or playlist, made absolute as a browser does
// (RFC 3986 reference resolution, through libcurl's URL parser); the host of an address.
#include <string>
#include <string_view>

namespace web {

// reference resolved against base ("seg1.ts" against "http://h/a/b.m3u8" gives
// "http://h/a/seg1.ts"; "/x" and "//other/x" as usual; an absolute reference stays as it is).
// Empty when base is no absolute address or the reference cannot be resolved.
// Both in the bytes they came in (a playlist's UTF-8); nothing is converted.
std::string JoinUrl(std::string_view base, std::string_view reference);

// The host and port as written ("api.example.com:81" of "https://u@api.example.com:81/p?q"):
// from after "://" (the start when there is none) to the path, query or fragment, without
// the "user@" in front. Letter case as written; nothing is checked or converted.
std::string_view AuthorityOf(std::string_view address);

}  // namespace web
