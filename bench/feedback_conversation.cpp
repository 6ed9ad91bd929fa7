// The help desk conversation of 1,000 questions, each with its answer, from
// opening the conversation (which asks for the user's questions) to its
// first rendered frame, against the same texts asked for the same way and
// shown as one label a row in a plain table screen, measured in the same run.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchRegistry.h"
#include "bench/BenchRole.h"
#include "bench/BenchRounds.h"
#include "bench/BenchTiming.h"
#include "data/DataConfig.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"
#include "settings/help/FeedbackModels.h"
#include "settings/help/FeedbackModuleData.h"
#include "settings/help/FeedbackViewController.h"
#include "shell/BaseNavigationViewController.h"
#include "shell/base/BaseTableViewController.h"
#include "tests/support/ServerEnvelope.h"
#include "tests/support/TestBackend.h"

namespace feedback_conversation_bench {

namespace ui = platform::ui;
using nlohmann::json;

namespace {

// Builds one canned reply of questions and answers, serves it from a local test back end, and
// times two screens that ask for it: the real conversation and a plain table with one label a row.
// The benchmark body registers the reply before any screen opens, then alternates the two rounds
// and compares their medians. Both rounds go through firstFrameRound with an action that opens the
// screen, a test for the data having arrived and a test for it being complete.
// kConversationQuestions sizes the reply and is also the count both rounds check against.
const int kConversationQuestions = quv::bench::sized(1000, 20);
const int kConversationRounds = quv::bench::sized(7, 1);

std::string conversationQuestion(int n) {
    return "第" + std::to_string(n) + "个问题：孩子的作业在哪里查看？老师布置以后家长会收到提醒吗？";
}
std::string conversationAnswer(int n) {
    return "答复" + std::to_string(n) + "：在首页进入“作业”即可查看，老师布置后家长和学生都会收到一条提醒。";
}

json conversationReply() {
    json list = json::array();
    // Milliseconds, held in 64 bits. Question n is dated n minutes earlier, so the list runs from
    // newest to oldest: n = 1 gives 1766999940000.
    const int64_t now = 1767000000000;
    for (int n = 0; n < kConversationQuestions; ++n) {
        list.push_back({{"id", 90000 + n},
                        {"content", conversationQuestion(n)},
                        {"isAnswer", 1},
                        {"time", std::to_string(now - int64_t{n} * 60000)},
                        {"replyList", json::array({{{"id", 70000 + n}, {"demo", conversationAnswer(n)}}})}});
    }
    json reply = quv::test::envelope(1, "ok", quv::FeedbackModuleData::kMyProblemCmd);
    reply["list"] = list;
    return reply;
}

// The same texts, question and answer in one label a row.
class PlainConversationRows : public quv::BaseTableViewController {
public:
    std::vector<std::string> rows;
    long numberOfRowsInSection(ui::TableView&, long) override { return static_cast<long>(rows.size()); }
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return 80; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) override {
        // A reused cell already has its label, so the label is built once per cell and found again
        // by its tag.
        auto cell = table.dequeueReusableCellWithIdentifier("plain");
        if (!cell) {
            cell = ui::View::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "plain");
            auto label = ui::View::make<ui::Label>(ui::Rect{10, 5, 300, 70});
            label->setNumberOfLines(0);
            label->setFont(ui::Font::system(14));
            label->setTag(1);
            cell->contentView()->addSubview(label);
        }
        // Runs for new and reused cells alike, because a reused one still shows the text of its
        // former row.
        if (auto label = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(1)))
            label->setText(rows[static_cast<size_t>(ip.row)]);
        return cell;
    }
};

double conversationRound(ui::Window& window) {
    std::shared_ptr<quv::FeedbackViewController> conversation;
    const size_t expected = static_cast<size_t>(kConversationQuestions);
    // The same count serves as both tests: a partly filled list does not count as arrived. The
    // controller is declared outside the opening action so that the tests can read it.
    return quv::bench::firstFrameRound(
        window,
        [&] {
            conversation = std::make_shared<quv::FeedbackViewController>();
            window.setRootViewController(std::make_shared<quv::BaseNavigationViewController>(conversation));
            window.layoutIfNeeded();
        },
        [&] { return conversation->models().size() == expected; },
        [&] { return conversation->models().size() == expected; });
}

double plainRound(ui::Window& window) {
    std::shared_ptr<PlainConversationRows> plain;
    bool arrived = false;
    return quv::bench::firstFrameRound(
        window,
        [&] {
            plain = std::make_shared<PlainConversationRows>();
            window.setRootViewController(plain);
            window.layoutIfNeeded();
            // The callback fills the locals plain and arrived by reference. The page size of 20
            // does not limit the rows, because the back end's fixed reply carries the whole list.
            quv::FeedbackModuleData::shareInstance()->requestMyProblemWithParameters(
                quv::FeedbackParams::paged(1, 20), nullptr,
                [&](const std::vector<std::shared_ptr<quv::ProblemModel>>& problems) {
                    for (const auto& problem : problems) {
                        // A missing question becomes empty text and still takes a row, so the row
                        // count matches the number of problems. With one answer the text is the
                        // question, a newline and the answer.
                        std::string text = problem->content.value_or("");
                        for (const auto& reply : problem->replyList)
                            if (reply) text += "\n" + reply->demo.value_or("");
                        plain->rows.push_back(text);
                    }
                    plain->tableView->reloadData();
                    // Set last, so the wait cannot end before the rows are filled and the table
                    // told to reload.
                    arrived = true;
                },
                nullptr);
        },
        [&] { return arrived; }, [&] { return plain->rows.size() == static_cast<size_t>(kConversationQuestions); });
}

}  // namespace

QUV_BENCHMARK(feedback_conversation) {
    if (!quv::bench::roleWithTables()) return 1;
    quv::test::TestBackend backend;
    platform::Bundle::setServerOverrideForTesting(backend.baseUrl());
    quv::test::speakServerEnvelope(backend);
    backend.on(quv::test::commandRoute(quv::DataConfig::GET_FEEDBACK_MODULE(), quv::FeedbackModuleData::kMyProblemCmd),
               quv::test::Reply{.body = conversationReply().dump()});
    auto window = ui::View::make<ui::Window>();
    window->makeKeyAndVisible();

    std::vector<double> conversation, plain;
    // Alternating the screens spreads any drift in the machine's speed over both medians.
    for (int round = 0; round < kConversationRounds; ++round) {
        conversation.push_back(conversationRound(*window));
        plain.push_back(plainRound(*window));
    }
    const double c = quv::bench::medianOf(conversation), p = quv::bench::medianOf(plain);
    std::printf("feedback conversation: %d questions with their answers, to the first frame, %d rounds (medians)\n",
                kConversationQuestions, kConversationRounds);
    std::printf("plain table of the same texts (baseline): %.2f ms, 1.00\n", p);
    std::printf("feedback conversation: %.2f ms, ratio %.2f (target at most 1.5)\n", c, p > 0 ? c / p : 0);
    window->setHidden(true);
    // Fails when either median is not above zero. The ratio is printed without affecting the
    // status.
    return p > 0 && c > 0 ? 0 : 1;
}

}  // namespace feedback_conversation_bench
