// lizhou-cli slides PLATFORM CHANNEL: the carousel entries of one platform page, one line
// each as the slide list shows them.
#include <iostream>
#include <string>

#include "base/fetch_trace.h"
#include "base/settings.h"
#include "cli/commands.h"
#include "extract/gbk_literal.h"
#include "slides/fetch_slides.h"
#include "web/encoding.h"

namespace cli {

int Slides(const Context& context, const Args& args) {
    std::optional<slides::SlidePlatform> platform;
    std::optional<int> channel;
    // With any other number of arguments both optionals stay empty and the check below prints the
    // usage, the same as for an unknown platform or channel.
    if (args.size() == 2) {
        platform = slides::PlatformByCaption(web::Utf8ToText(args[0]));
        channel = slides::ChannelIndex(web::Utf8ToText(args[1]));
    }
    // Tests whether a channel was found, not its value, so an index of 0 would pass.
    if (!platform || !channel) {
        std::cerr
            << "usage: lizhou-cli [--settings FILE] slides 腾讯|搜狐|爱奇艺|优酷|芒果|乐视|PPTV "_gbk
               "首页|电影|电视剧|综艺|动漫\n"_gbk;
        return 2;
    }
    const auto settings = base::Settings::Load(context.settingsFile);
    // The rows are printed by the callback, one call per slide; the returned value is used only
    // for the trace.
    const auto fetch =
        slides::FetchSlides(settings, *platform, *channel, {}, [](const slides::SlideItem& item) {
            std::cout << item.number << '\t' << web::TextToUtf8(item.title) << '\t'
                      << web::TextToUtf8(item.pictureAddress) << '\t' << web::TextToUtf8(item.link)
                      << '\n';
        });
    // An empty trace prints nothing. The trace has its own stream and does not alter the exit
    // code.
    if (const auto trace = base::FetchTrace(fetch.address, fetch.outcome); !trace.empty())
        std::cerr << web::TextToUtf8(trace) << '\n';
    return 0;
}

}  // namespace cli
