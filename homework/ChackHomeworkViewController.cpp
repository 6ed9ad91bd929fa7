/*
 * Builds a grouped table from fixed texts and pictures. Loading the view creates the table and
 * makes the controller its data source and delegate, after which the table asks back for cells and
 * section headers. Cells are reused through the table's queue, while a header band is created anew
 * for each request. Bands and cells fill themselves with sample content when constructed, and the
 * controller then overwrites it with its own constants.
 */
#include "homework/ChackHomeworkViewController.h"

#include "helpers/BaseHelperTheme.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/base/ScreenClass.h"

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

namespace quv {

QUV_REGISTER_SCREEN(ChackHomeworkViewController)

namespace {

// The prototype screens' pictures are named in the "Apps" bundle.
std::shared_ptr<platform::ui::Image> prototypePicture(const std::string& name) {
    return BaseHelperTheme::imageFromBundle(std::string("Apps"), name);
}

// Common styling for the labels of bands and cells; the clear background lets the picture behind
// the time show through.
std::shared_ptr<platform::ui::Label> prototypeLabel(const Rect& frame, const Color& color, double size) {
    auto label = View::make<platform::ui::Label>(frame);
    label->setBackgroundColor(Color::clear());
    label->setTextColor(color);
    label->setFont(platform::ui::Font::system(size));
    return label;
}

}  // namespace

// ---- HomeworkHeadView ----

HomeworkHeadView::HomeworkHeadView(const Rect& frame) : View(frame) {
    // Runs after the View base has taken the frame, because configUI reads bounds() for the
    // subject's width.
    configUI();
}

// Lays the band out once from its width at construction; nothing here recomputes the frames if the
// band is resized later.
void HomeworkHeadView::configUI() {
    backImageView = View::make<platform::ui::ImageView>(Rect(0, 0, 135, 26));
    backImageView->setImage(prototypePicture("chat_icons_timeBackView"));
    addSubview(backImageView);
    timeLabel = prototypeLabel(Rect(0, 0, 130, 26), Color::white(), 11);
    timeLabel->setText(kSampleTime);
    // The time sits inside the picture view, so its frame counts from the picture's corner and it
    // moves along with the picture.
    backImageView->addSubview(timeLabel);
    // The subject takes what the 135-point tag leaves: 185 points in a band 320 wide. Below 135
    // the width stops at 0 instead of turning negative.
    subjectLabel = prototypeLabel(Rect(135, 0, std::max(0.0, bounds().width() - 135), 26), Color::red(), 11);
    subjectLabel->setText(kSampleSubject);
    addSubview(subjectLabel);
}

void HomeworkHeadView::setTime(const std::string& time) {
    time_ = time;
    timeLabel->setText(time);
}

void HomeworkHeadView::setSubject(const std::string& subject) {
    subject_ = subject;
    subjectLabel->setText(subject);
}

// ---- ChackHomeworkCell ----

ChackHomeworkCell::ChackHomeworkCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    homewrokImageView = View::make<platform::ui::ImageView>(Rect(10, 5, 30, 30));
    homewrokImageView->setImage(prototypePicture("class_album_03"));
    contentView()->addSubview(homewrokImageView);
    contentLabel = prototypeLabel(Rect(45, 12, 260, 24), Color::black(), 13);
    contentLabel->setText(kSampleText);
    contentView()->addSubview(contentLabel);
}

// ---- ChackHomeworkViewController ----

void ChackHomeworkViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    configTableView();
}

void ChackHomeworkViewController::configTableView() {
    Rect frame = view()->bounds();
    // Leaves 20 points free at the bottom, so a view 568 high gets a table of 548.
    frame.size.height -= 20;
    tableView = View::make<platform::ui::TableView>(frame, platform::ui::TableViewStyle::Grouped);
    tableView->setDataSource(asDelegate<platform::ui::TableViewDataSource>());
    tableView->setDelegate(asDelegate<platform::ui::TableViewDelegate>());
    view()->addSubview(tableView);
}

std::shared_ptr<HomeworkHeadView> ChackHomeworkViewController::homeworkHeadView() {
    if (!headView_) {
        headView_ = View::make<HomeworkHeadView>(Rect(0, 0, view()->bounds().width(), 26));
        headView_->setTime("2014");
        headView_->setSubject("地理");
    }
    return headView_;
}

std::shared_ptr<platform::ui::TableViewCell> ChackHomeworkViewController::cellForRowAtIndexPath(
    platform::ui::TableView& table, const platform::ui::IndexPath&) {
    auto cell = std::dynamic_pointer_cast<ChackHomeworkCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    // The queue gives nothing until a cell has been recycled, and the cast also yields null for a
    // cell of another type; either way a new one is made.
    if (!cell) cell = View::make<ChackHomeworkCell>(platform::ui::TableViewCellStyle::Default, kCellIdentifier);
    // Set on new and recycled cells alike, and the same for any index path.
    cell->homewrokImageView->setImage(prototypePicture(kRowPicture));
    cell->contentLabel->setText(kRowText);
    return cell;
}

std::shared_ptr<View> ChackHomeworkViewController::viewForHeaderInSection(platform::ui::TableView& table, long) {
    // The height of 26 equals heightForHeaderInSection and the band's own subviews; change them
    // together.
    auto head = View::make<HomeworkHeadView>(Rect(0, 0, table.bounds().width(), 26));
    head->setTime(kHeaderTime);
    head->setSubject(kHeaderSubject);
    return head;
}

}  // namespace quv
