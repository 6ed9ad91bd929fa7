#pragma once
// A search bar: a rounded field with a magnifier and a placeholder on a bar,
// and a cancel button that can be shown beside it. The delegate hears of
// editing, of every change of the text, of the search key and of cancel.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace platform::ui {

class Button;
class Image;
class ImageView;
class SearchBar;
class TextField;

class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(SearchBar&) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar&) {}
    virtual bool searchBarShouldEndEditing(SearchBar&) { return true; }
    virtual void searchBarTextDidEndEditing(SearchBar&) {}
    virtual void textDidChange(SearchBar&, const std::string& /*text*/) {}
    virtual bool shouldChangeTextInRange(SearchBar&, Range /*range*/, const std::string& /*text*/) { return true; }
    virtual void searchButtonClicked(SearchBar&) {}
    virtual void cancelButtonClicked(SearchBar&) {}
};

enum class SearchBarStyle { Default, Prominent, Minimal };

class SearchBar : public View {
public:
    static constexpr double kHeight = 44;

    SearchBar();
    explicit SearchBar(const Rect& frame);
    ~SearchBar() override;

    std::weak_ptr<SearchBarDelegate> delegate;

    const std::string& text() const;
    // Sets the text without asking the delegate (it hears textDidChange).
    void setText(const std::string& text);
    const std::string& placeholder() const;
    void setPlaceholder(const std::string& placeholder);
    bool showsCancelButton() const { return showsCancel_; }
    void setShowsCancelButton(bool shows, bool animated = false);
    std::optional<Color> barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<Color> color);
    SearchBarStyle searchBarStyle() const { return style_; }
    void setSearchBarStyle(SearchBarStyle style);
    void setBackgroundImage(std::shared_ptr<Image> image);
    // A picture stretched under the field (its own white ground then goes).
    void setSearchFieldBackgroundImage(std::shared_ptr<Image> image);
    std::shared_ptr<Image> searchFieldBackgroundImage() const;

    // The field and the cancel button (for tests and for looks).
    std::shared_ptr<TextField> textField() const { return field_; }
    std::shared_ptr<Button> cancelButton() const { return cancel_; }

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isFirstResponder() const;

    Size sizeThatFits(Size size) const override { return {size.width, kHeight}; }
    void layoutSubviews() override;

private:
    class FieldDelegate;
    void refreshLook();

    std::shared_ptr<TextField> field_;
    std::shared_ptr<Button> cancel_;
    std::shared_ptr<ImageView> background_;
    std::shared_ptr<ImageView> fieldBackground_;
    std::shared_ptr<FieldDelegate> fieldDelegate_;
    bool showsCancel_ = false;
    std::optional<Color> barTint_;
    SearchBarStyle style_ = SearchBarStyle::Default;
};

}  // namespace platform::ui
