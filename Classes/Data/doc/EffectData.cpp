/*
 * Loads the effect rows and builds the texture, sheet and skeleton paths from their directory and
 * file names. Paths are put together on request, so a row stores only the pieces.
 */
#include "Data/doc/EffectData.h"

namespace Dunmarrow {

namespace {

std::string texturePath(const char* directory, const char* file, const char* extension) {
    // Null names count as empty text, since appending a null pointer to a string is undefined.
    std::string path = "json/texture/";
    path += directory ? directory : "";
    path += '/';
    path += file ? file : "";
    path += extension;
    return path;
}

}  // namespace

std::string strEffectAnimation::GetImagePath() const { return texturePath(szDirectory, szImageFile, ".png"); }
std::string strEffectAnimation::GetSheetPath() const { return texturePath(szDirectory, szSheetFile, ".plist"); }
std::string strEffectAnimation::GetSkeletonPath() const {
    return texturePath(szDirectory, szSkeletonFile, ".ExportJson");
}

void CEffectAnimationData::readBuffer() {
    m_rows.reserveFor(GetReservableRows(8 * 4));
    for (int i = 0; i < GetRowNum(); ++i) {
        strEffectAnimation r;
        ReadInteger(r.iId);
        ccReadString2Charbuffer(r.szArmatureName);
        ccReadString2Charbuffer(r.szImageFile);
        ccReadString2Charbuffer(r.szSheetFile);
        ccReadString2Charbuffer(r.szSkeletonFile);
        ReadInteger(r.iReserved);
        ccReadString2Charbuffer(r.szDirectory);
        ccReadString2Charbuffer(r.szReservedText);
        // Rows are added without a key, so file order decides which effect an id reaches, not iId.
        m_rows.push(r);
    }
}

}  // namespace Dunmarrow
