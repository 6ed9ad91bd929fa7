#pragma once
// The rows of the slider home's pages, each filled with fixed sample
// content laid out for a 320-point screen when the cell is made (the
// tutoring row waits for initTopicsView or initUI). Their fill methods take
// one object and change nothing: no data reaches these rows yet.
// Main thread only.
#include <any>
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

namespace quv {

// A plain row: the placeholder rows and the holders of tile collections.
class HomeLoadDataCell : public platform::ui::TableViewCell {
public:
    using TableViewCell::TableViewCell;
};

class HotTopicTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kSampleText = "有些人，讲再多的话也只能是废话！没有一点建设性。";
    explicit HotTopicTableViewCell(const std::string& reuseIdentifier);
    void setupHotTopicData(const std::any&) {}
    std::shared_ptr<platform::ui::ImageView> picture;
    std::shared_ptr<platform::ui::Label> text, likes, comments;
};

class EducationInfoTableViewCell : public platform::ui::TableViewCell {
public:
    explicit EducationInfoTableViewCell(const std::string& reuseIdentifier);
    void setupEducationInfo(const std::any&) {}
    std::shared_ptr<platform::ui::ImageView> picture;
    std::shared_ptr<platform::ui::Label> headline, summary;
};

class CampusPortalTableViewCell : public platform::ui::TableViewCell {
public:
    explicit CampusPortalTableViewCell(const std::string& reuseIdentifier);
    void setupCampusPortalInfo(const std::any&) {}
    std::shared_ptr<platform::ui::ImageView> picture;
    std::shared_ptr<platform::ui::Label> schoolName, address;
};

class ApplicationTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kSampleDescription =
        "同步课堂紧跟教材进度，名师讲解每一课的重点和难点，课后练习即时批改，帮助孩子查漏补缺、稳步提高。";
    explicit ApplicationTableViewCell(const std::string& reuseIdentifier);
    void setupApplicationInfo(const std::any&) {}
    void subscribeButtonAction() {}
    std::shared_ptr<platform::ui::ImageView> picture;
    std::shared_ptr<platform::ui::Label> name, subscribers, size, description;
    std::shared_ptr<platform::ui::Button> subscribe;
};

// Made empty; the pager gives row 0 of its section the topic block
// (initTopicsView) and the other rows a list line (initUI). A cell keeps one
// kind of parts: asking for the other kind replaces them.
class TuroGuidanceTableViewCell : public platform::ui::TableViewCell {
public:
    enum class Parts { None, Topic, Line };
    using TableViewCell::TableViewCell;
    void setupTuroGuidanceData(const std::any&) {}
    void gotoTopicsButtonAction() {}
    void initTopicsView();
    void initUI();
    Parts parts() const { return parts_; }

private:
    void clearParts();
    Parts parts_ = Parts::None;
    std::vector<std::shared_ptr<platform::ui::View>> made_;
};

// The sample pictures' colour until real pictures come.
platform::ui::Color sliderPlaceholderColour();

// A sample picture in the placeholder colour, for the rows and the tiles.
std::shared_ptr<platform::ui::ImageView> sliderPicture(const platform::ui::Rect& frame);

}  // namespace quv
