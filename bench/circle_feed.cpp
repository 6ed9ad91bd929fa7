// Laying out a circle feed of 1,000 posts (texts with faces, none, one, four
// or nine pictures): the feed's way, each post measured once from the post
// alone when its page arrives and the height kept on the post, then every
// row's height read from it, against the baseline of building and
// configuring one post card per row and measuring it from its laid-out
// views (the same run, the same posts).
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/BenchTiming.h"
#include "circles/CampusShareCell.h"
#include "circles/JXQModels.h"
#include "input/QuvMLEmojiLabel.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "tests/support/TestImages.h"

namespace circle_feed_bench {

namespace ui = platform::ui;

namespace {

using quv::bench::millisFor;

std::vector<std::shared_ptr<quv::JXQItemInfo>> feedPosts(int count) {
    const char* texts[] = {"今天的手工课作品，大家都很棒！[微笑]", "春游照片来啦[鼓掌][鼓掌]", "",
                           "请问明天的美术课需要带水彩笔吗？孩子说老师上次提过要准备调色盘和一块旧毛巾，谢谢！",
                           "校运动会精彩瞬间<f012><f001>"};
    const size_t pictures[] = {0, 1, 4, 9, 0, 2};
    auto picture = quv::test::solidImage({120, 90}, ui::Color::withRGB255(120, 170, 220));
    std::vector<std::shared_ptr<quv::JXQItemInfo>> posts;
    for (int i = 0; i < count; ++i) {
        auto post = std::make_shared<quv::JXQItemInfo>();
        post->jxqId = std::to_string(i);
        post->userName = "王晓岚";
        post->content = std::string(texts[i % 5]) + (i % 3 == 0 ? std::to_string(i) : "");
        post->dateString = "5分钟前";
        post->likeCount = i % 7;
        post->commentCount = i % 5;
        post->loadedImages.assign(pictures[i % 6], picture);
        posts.push_back(post);
    }
    return posts;
}

// The height a configured card takes: its content's lowest view, the gap
// after it and the strip.
double measuredCardHeight(quv::CampusShareCell& cell) {
    double bottom = 0;
    for (const auto& view : cell.contentView()->subviews()) {
        if (view->isHidden() || view == cell.bgView) continue;
        bottom = std::max(bottom, view->frame().maxY());
    }
    return bottom + 10 + 26;
}

}  // namespace

QUV_BENCHMARK(circle_feed) {
    const int count = quv::bench::sized(1000, 50);
    const int rounds = quv::bench::sized(5, 1);
    double sink = 0;
    // Warm fonts, faces and pictures once.
    sink += quv::CampusShareCell::heightWithJXQItem(feedPosts(1).front());

    std::vector<double> fromModel, fromCells;
    for (int round = 0; round < rounds; ++round) {
        auto posts = feedPosts(count);
        fromModel.push_back(millisFor([&] {
            for (const auto& post : posts) {
                post->cellHeight = quv::CampusShareCell::heightWithJXQItem(post);
                post->confirmHeight = quv::CampusShareCell::confirmHeightWithObject(post);
            }
            for (const auto& post : posts) {
                sink += post->confirmHeight && post->cellHeight != 0
                            ? post->cellHeight
                            : quv::CampusShareCell::heightWithJXQItem(post) + 10;
            }
        }));
        auto fresh = feedPosts(count);
        fromCells.push_back(millisFor([&] {
            for (const auto& post : fresh) {
                auto cell = ui::View::make<quv::CampusShareCell>(ui::TableViewCellStyle::Value1,
                                                                 quv::CampusShareCell::kReuseIdentifier);
                cell->configWithJXQItem(post);
                cell->layoutIfNeeded();
                sink += measuredCardHeight(*cell);
            }
        }));
    }
    std::sort(fromModel.begin(), fromModel.end());
    std::sort(fromCells.begin(), fromCells.end());
    const double model = fromModel[fromModel.size() / 2];
    const double cells = fromCells[fromCells.size() / 2];
    std::printf("circle feed: %d posts laid out, median of %d rounds (checksum %.0f)\n", count, rounds, sink);
    std::printf("a card built and measured per row (baseline): %.2f ms, 1.00\n", cells);
    std::printf("heights from the post, cached on it:          %.2f ms, %.2f\n", model, model / cells);
    return 0;
}

}  // namespace circle_feed_bench
