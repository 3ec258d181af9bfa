#include "search/worker_sink.h"

#include <string>

#include "extract/gbk_literal.h"

namespace search {

Text FinalMessage(int rowCount, const Text& word) {
    const Text counted = "资源已全部加载完毕！总共加载了"_gbk + std::to_string(rowCount);
    if (word.empty()) return counted + "个资源。"_gbk;
    return counted + "个与【"_gbk + word + "】有关的资源。"_gbk;
}

}  // namespace search
