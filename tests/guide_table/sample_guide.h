#pragma once
// The home fixture, whose manager holds the sample tables as the build compiles them; no test of
// this program loads a guide table of its own.
#include "home_bars/home_fixture.h"

namespace guidetabletest {

using namespace Dunmarrow;

class SampleGuide : public homebarstest::HomeTest {
protected:
    static const CFreshmanGuideData& guide() { return tables_->m_FreshmanGuideData; }
    static const SFreshmanGuide* row(int id) { return guide().getFreshmanGuideInfo(id); }
};

}  // namespace guidetabletest
