#pragma once
// Loads every layout of a screen area's lookup list (the code's own) and checks that each path
// of names and tags finds a widget. A layout that does not load stops the check (a fatal
// failure: callers wrap the call in ASSERT_NO_FATAL_FAILURE). Needs the assets' search path set.
#include <gtest/gtest.h>

#include <vector>

#include "UI/Login/LoginLayouts.h"
#include "engine/ref.h"
#include "engine/ui/layout_reader.h"

namespace dmtest {

inline void expectLayoutsHoldLookups(const std::vector<Dunmarrow::LoginLayouts::SLayoutLookups>& layouts) {
    for (const auto& layout : layouts) {
        eng::ui::Layout* root = eng::ui::LayoutReader::loadPanel(layout.file);
        ASSERT_NE(root, nullptr) << layout.file;
        root->retain();
        for (const char* path : layout.paths)
            EXPECT_NE(Dunmarrow::LoginLayouts::FindWidget(root, path), nullptr) << layout.file << ": " << path;
        root->release();
    }
    eng::AutoreleasePool::instance().drain();  // no frame ran: hand the nodes back here
}

}  // namespace dmtest
