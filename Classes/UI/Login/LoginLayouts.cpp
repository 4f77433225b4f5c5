/*
 * Holds the table of layout files with their widget paths, and the walker that resolves such a
 * path against a loaded widget tree. The walker goes down one step at a time, by tag or by name,
 * and gives up with null at the first step that leads nowhere.
 */
#include "UI/Login/LoginLayouts.h"

#include <cstdlib>

#include "engine/ui/scroll_widgets.h"
#include "engine/ui/widget.h"

namespace Dunmarrow {
namespace LoginLayouts {

// Built on the first call and kept until the program ends, so the reference stays valid. A new
// path constant has to be entered here by hand.
const std::vector<SLayoutLookups>& AllLayoutLookups() {
    static const std::vector<SLayoutLookups> kLookups = {
        {kLogoFile, {kLogoLabel, kLogoBar}},
        {kLoginFile,
         {kLoginPlatformLabel, kLoginChangeBtn, kLoginSdkPanel, kLoginSdkBtn, kLoginSdkSwitchBtn, kLoginAccountPanel,
          kLoginEnterBtn, kLoginAccountBtn, kLoginAccountLabel, kLoginPasswordField, kLoginAccountField}},
        {kServerFile, {kServerEnterBtn, kServerChooseBtn, kServerId, kServerName, kServerState}},
        {kListFile, {}},
        {kRowFile, {kRowHighlight, kRowFrame, kRowId, kRowState, kRowName}},
        {kGenderFile, {kGenderImage0, kGenderImage1, kGenderNextBtn, kGenderBtn0, kGenderBtn1}},
        {kNameFile, {kNameConfirmBtn, kNameRandomBtn, kNameBackBtn, kNameField, kNameEntryBtn, kNameLabel}},
        {kNoticeFile, {kNoticeCloseBtn, kNoticeList}},
        {kImageNoticeFile, {kImageNoticePage, kImageNoticeNextBtn}},
    };
    return kLookups;
}

// For "2/5/1" it takes the child tagged 2, its child tagged 5, then that one's child tagged 1.
eng::ui::Widget* FindWidget(eng::ui::Widget* root, const std::string& path) {
    eng::ui::Widget* at = root;
    size_t from = 0;
    // The <= lets a trailing slash or an empty path reach the empty-step test below and yield null
    // instead of the widget found so far.
    while (at && from <= path.size()) {
        const size_t slash = path.find('/', from);
        const std::string step = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (step.empty()) return nullptr;
        // Digits alone mean a tag; "fwqxz_0" has letters too, so it is looked up as a name.
        if (step.find_first_not_of("0123456789") == std::string::npos) {
            // A scroll view (and a list view) keeps its children in its inner container.
            if (auto* scroll = dynamic_cast<eng::ui::ScrollView*>(at)) at = scroll->getInnerContainer();
            at = at->getChildWidgetByTag(std::atoi(step.c_str()));
        } else {
            at = eng::ui::Widget::seekWidgetByName(at, step);
        }
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return at;
}

}  // namespace LoginLayouts
}  // namespace Dunmarrow
