#pragma once
// The invented films and series the sample sites carry. Each item sits on a few of the
// sixteen sites, so one word finds hits on several sites and different words on
// different ones. An item's id is its detail page number on every site that carries it.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sampleweb {

struct CatalogueItem {
    int id;
    const char* title;
    int typeId;           // the category page that lists it (vod-type-id-N)
    const char* updated;  // "2026-12-01 10:20:30"
    const char* note;     // quality or progress, e.g. "HD", "更新至24集"
    const char* language;
    const char* area;
    unsigned sites;  // bit n set: site n carries it
};

constexpr unsigned OnSites(std::initializer_list<int> sites) {
    unsigned mask = 0;
    for (int site : sites) mask |= 1u << site;
    return mask;
}

std::span<const CatalogueItem> Catalogue();
const CatalogueItem* ItemById(int id);

// Category name of a type id ("" when unknown).
std::string_view CategoryName(int typeId);

bool CarriedBy(const CatalogueItem& item, int site);

// Items of a site whose title contains the word (UTF-8). An empty word finds nothing.
std::vector<const CatalogueItem*> SearchSite(int site, std::string_view word);
// Items of a site in one category.
std::vector<const CatalogueItem*> ListCategory(int site, int typeId);

}  // namespace sampleweb
