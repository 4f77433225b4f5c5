#pragma once
// The layout files of the login-road screens and every widget the screens look up in them, as
// paths from the layout root: a number is a widget child of that tag (of a scroll or list
// view: a child of its inner container), a name is searched for in the whole subtree. The screens and the layout test read the same table.
#include <string>
#include <vector>

namespace eng::ui {
class Widget;
}

namespace Dunmarrow {
namespace LoginLayouts {

inline constexpr const char kLogoFile[] = "json/logolayer.json";
inline constexpr const char kLogoLabel[] = "2";
inline constexpr const char kLogoBar[] = "4";

inline constexpr const char kLoginFile[] = "json/loginlayer_1.json";
inline constexpr const char kLoginPlatformLabel[] = "4";
inline constexpr const char kLoginChangeBtn[] = "3";
inline constexpr const char kLoginSdkPanel[] = "5";
inline constexpr const char kLoginSdkBtn[] = "5/1";
inline constexpr const char kLoginSdkSwitchBtn[] = "5/2";
inline constexpr const char kLoginAccountPanel[] = "2";
inline constexpr const char kLoginEnterBtn[] = "2/3";
inline constexpr const char kLoginAccountBtn[] = "2/5";
inline constexpr const char kLoginAccountLabel[] = "2/5/1";
inline constexpr const char kLoginPasswordField[] = "2/6";
inline constexpr const char kLoginAccountField[] = "2/8";

inline constexpr const char kServerFile[] = "json/accountlayer.json";
inline constexpr const char kServerEnterBtn[] = "Button_2344";
inline constexpr const char kServerChooseBtn[] = "Button_5075_0";
inline constexpr const char kServerId[] = "Button_5075_0/Label_id";
inline constexpr const char kServerName[] = "Button_5075_0/Label_name";
inline constexpr const char kServerState[] = "Button_5075_0/Label_state_0";

inline constexpr const char kListFile[] = "json/tolve_2.json";
inline constexpr const char kListSprite[] = "json/texture/pic/pic_ditu_056.png";
inline constexpr const char kRowFile[] = "json/loginselectitem.json";
inline constexpr const char kRowHighlight[] = "highlight";
inline constexpr const char kRowFrame[] = "fwqxz_0";
inline constexpr const char kRowId[] = "fwqxz_0/Label_id";
inline constexpr const char kRowState[] = "fwqxz_0/Label_state";
inline constexpr const char kRowName[] = "fwqxz_0/Label_name";

inline constexpr const char kGenderFile[] = "json/roleselectlayer.json";
inline constexpr const char kGenderImage0[] = "5";
inline constexpr const char kGenderImage1[] = "6";
inline constexpr const char kGenderNextBtn[] = "7";
inline constexpr const char kGenderBtn0[] = "8";
inline constexpr const char kGenderBtn1[] = "9";

inline constexpr const char kNameFile[] = "json/createnamelayer.json";
inline constexpr const char kNameConfirmBtn[] = "3";
inline constexpr const char kNameRandomBtn[] = "2";
inline constexpr const char kNameBackBtn[] = "10";
inline constexpr const char kNameField[] = "8";
inline constexpr const char kNameEntryBtn[] = "11";
inline constexpr const char kNameLabel[] = "11/1";

inline constexpr const char kNoticeFile[] = "json/gonggaolayer.json";
inline constexpr const char kNoticeCloseBtn[] = "6";
inline constexpr const char kNoticeList[] = "5";
inline constexpr const char kNoticeTitleImage[] = "json/texture/pic/pic_gonggao_003.png";
inline constexpr const char kNoticeTextFile[] = "json/gonggaotxt%d.json";

inline constexpr const char kImageNoticeFile[] = "json/image_notice_layer.json";
inline constexpr const char kImageNoticePage[] = "1";
inline constexpr const char kImageNoticeNextBtn[] = "2";
inline constexpr const char kImageNoticePicture[] = "json/texture/pic/pic_huodonginfo_%03d.png";

struct SLayoutLookups {
    const char* file;
    std::vector<const char*> paths;
};
// Every layout file above with the paths looked up in it.
const std::vector<SLayoutLookups>& AllLayoutLookups();

// The widget at a path under root, or null (a null root, a missing step).
eng::ui::Widget* FindWidget(eng::ui::Widget* root, const std::string& path);
template <class T>
T* Find(eng::ui::Widget* root, const std::string& path) {
    return dynamic_cast<T*>(FindWidget(root, path));
}

}  // namespace LoginLayouts
}  // namespace Dunmarrow
