// A list whose first row holds a text as big as a reply may carry (1.9 MB),
// shown in a row's one line and in a row of three lines: the first frame
// (reload, layout and drawing) against the same list with a short text in
// that row (the baseline, measured in the same run), and once with every
// text laid out whole.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/BenchRounds.h"
#include "bench/BenchTiming.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextCut.h"
#include "platform/ui/Window.h"

namespace big_text_row_bench {

namespace ui = platform::ui;

namespace {

const int kRounds = quv::bench::sized(7, 1);
const size_t kBigBytes = quv::bench::quickMode() ? 200'000 : 1'900'000;

// Rows of a title line and three lines of text under it.
class BigTextRows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    explicit BigTextRows(std::vector<std::string> texts) : texts_(std::move(texts)) {}
    long numberOfRowsInSection(ui::TableView&, long) override { return static_cast<long>(texts_.size()); }
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return 90; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("big");
        if (!cell) {
            cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "big");
            auto body = ui::View::make<ui::Label>(ui::Rect{15, 30, 290, 56});
            body->setTag(7);
            body->setNumberOfLines(3);
            body->setFont(ui::Font::system(14));
            cell->contentView()->addSubview(body);
        }
        const std::string& text = texts_[static_cast<size_t>(path.row)];
        cell->textLabel()->setFrame({15, 4, 290, 24});
        cell->textLabel()->setText(text);
        if (auto body = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(7))) body->setText(text);
        return cell;
    }

private:
    std::vector<std::string> texts_;
};

std::vector<std::string> bigTextRowTexts(bool big) {
    std::vector<std::string> texts;
    for (int i = 0; i < 30; ++i) texts.push_back("第" + std::to_string(i + 1) + "条：孩子发烧需要在家休息，明天复诊。");
    if (big) {
        std::string text;
        while (text.size() < kBigBytes) text += "请假理由：孩子发烧需要在家休息，明天复诊后再定返校时间。";
        texts[0] = text;
    }
    return texts;
}

double bigTextRowFrame(ui::Window& window, bool big) {
    auto rows = std::make_shared<BigTextRows>(bigTextRowTexts(big));
    auto table = ui::View::make<ui::TableView>(window.bounds());
    table->setDataSource(rows);
    table->setDelegate(rows);
    const double ms = quv::bench::millisFor([&] {
        window.addSubview(table);
        table->reloadData();
        window.layoutIfNeeded();
        ui::render::screenshot(2);
    });
    table->removeFromSuperview();
    quv::bench::quietMainLoop();
    return ms;
}

}  // namespace

QUV_BENCHMARK(big_text_row) {
    auto window = ui::View::make<ui::Window>();
    window->makeKeyAndVisible();
    bigTextRowFrame(*window, false);  // fonts and caches warm
    std::vector<double> big, plain;
    size_t largest = 0;
    for (int round = 0; round < kRounds; ++round) {
        plain.push_back(bigTextRowFrame(*window, false));
        ui::textcut::resetLargestLaidOutBytes();
        big.push_back(bigTextRowFrame(*window, true));
        largest = std::max(largest, ui::textcut::largestLaidOutBytes());
    }
    // The same frame laying out every text whole, as before the cut.
    double whole = 0;
    {
        ui::textcut::WholeTexts all;
        whole = bigTextRowFrame(*window, true);
    }
    std::printf(
        "big text row: a list's first frame with a %zu-byte text in its first row, %d rounds (medians); "
        "the most one layout laid out: %zu bytes\n",
        kBigBytes, kRounds, largest);
    const int status = quv::bench::reportAgainstBaseline("short text in the row", quv::bench::medianOf(plain),
                                                         "big text in the row", quv::bench::medianOf(big));
    std::printf("big text laid out whole (one round): %.2f ms, ratio %.2f\n", whole,
                whole / std::max(1e-9, quv::bench::medianOf(plain)));
    window->setHidden(true);
    return status;
}

}  // namespace big_text_row_bench
