// Sizing 1,000 chat texts with faces and links as the emoji label lays them
// out (faces found, links detected, faces as squares in the layout), against
// a plain text layout of the same texts at the same width (the baseline,
// measured in the same run).
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/BenchTiming.h"
#include "input/QuvMLEmojiLabel.h"
#include "platform/ui/Text.h"

namespace emoji_label_bench {

namespace {

using quv::bench::millisFor;

std::vector<std::string> chatTexts() {
    const char* parts[] = {"明天上午九点在操场集合",
                           "<f012>",
                           "请家长提醒孩子带好水杯",
                           "[大笑]",
                           "报名见 http://school.example.cn/p/",
                           "电话 13812345678",
                           "好的<f001><f002>",
                           "邮件 teacher@school.cn",
                           "收到，谢谢老师！",
                           "运动会 #春季运动会# 加油"};
    std::vector<std::string> texts;
    for (int i = 0; i < 1000; ++i) {
        std::string text;
        for (int j = 0; j <= i % 6; ++j) text += parts[(i * 7 + j * 3) % 10];
        texts.push_back(text + std::to_string(i));
    }
    return texts;
}

}  // namespace

QUV_BENCHMARK(emoji_label) {
    const auto texts = chatTexts();
    const platform::ui::Font font = platform::ui::Font::system(16);
    double sink = 0;
    // Warm the fonts and patterns once.
    sink += quv::QuvMLEmojiLabel::sizeForLabelWidth(200, texts[0], font, 4, {}).height;
    const double plain = millisFor([&] {
        platform::ui::TextStyle style;
        style.font = font;
        style.lineSpacing = 4;
        for (const auto& text : texts) sink += platform::ui::TextLayout(text, style, 200).size().height;
    });
    const double emoji = millisFor([&] {
        for (const auto& text : texts)
            sink += quv::QuvMLEmojiLabel::sizeForLabelWidth(200, text, font, 4, {5, 5, 5, 5}).height;
    });
    std::printf("emoji label: %zu chat texts sized (checksum %.0f)\n", texts.size(), sink);
    std::printf("plain text layout (baseline): %.2f ms, 1.00\n", plain);
    std::printf("emoji label sizing:           %.2f ms, %.2f\n", emoji, emoji / plain);
    return 0;
}

}  // namespace emoji_label_bench
