/*
 * Builds, on the first call, one shared list that pairs each gift layout file with the widget
 * paths looked up in it, and hands it out by reference.
 */
#include "UI/Gift/GiftLayouts.h"

namespace Dunmarrow {
namespace GiftLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = [] {
        std::vector<LoginLayouts::SLayoutLookups> all = {
            {GiftLayout::kFile,
             {GiftLayout::kReceiveAllBtn, GiftLayout::kCloseBtn, GiftLayout::kNumLabel, GiftLayout::kGiftCodeBtn}},
            {GiftItemLayout::kFile,
             {GiftItemLayout::kDate, GiftItemLayout::kTitle, GiftItemLayout::kIcon, GiftItemLayout::kState}},
            {MailBoxLayout::kFile, {MailBoxLayout::kCloseBtn, MailBoxLayout::kContent, MailBoxLayout::kClaimBtn}},
            {ActivateKeyLayout::kFile,
             {ActivateKeyLayout::kSendBtn, ActivateKeyLayout::kCloseBtn, ActivateKeyLayout::kInputArea,
              ActivateKeyLayout::kCodeLabel, ActivateKeyLayout::kInputBtn}},
        };
        // The attachment paths live in an array of their own, so they are appended here. Index 2
        // is the MailBoxLayout entry above: it must change if the entries are reordered.
        for (const char* image : MailBoxLayout::kAttachments) all[2].paths.push_back(image);
        return all;
    }();
    return lookups;
}

}  // namespace GiftLayouts
}  // namespace Dunmarrow
