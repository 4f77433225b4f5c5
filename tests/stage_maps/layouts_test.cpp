// The sample layouts hold every widget the stage screens look up, by the code's own lists.
#include <gtest/gtest.h>

#include "UI/Stage/StageLayouts.h"
#include "engine/ref.h"
#include "engine/ui/layout_reader.h"
#include "stage_fixture.h"

namespace stagetest {
namespace {

TEST_F(StageTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    for (const auto& layout : StageLayouts::AllLayoutLookups()) {
        eng::ui::Layout* root = eng::ui::LayoutReader::loadPanel(layout.file);
        ASSERT_NE(root, nullptr) << layout.file;
        root->retain();
        for (const char* path : layout.paths)
            EXPECT_NE(LoginLayouts::FindWidget(root, path), nullptr) << layout.file << ": " << path;
        root->release();
    }
    eng::AutoreleasePool::instance().drain();  // no frame ran: hand the nodes back here
}

}  // namespace
}  // namespace stagetest
