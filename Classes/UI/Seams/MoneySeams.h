#pragma once
// The money bar of the tabbed screens (`CTopMoneyLayer`, alive while it has a parent) and the
// gold purchase board (`CMoneyProductLayer`), as the money refresh calls them. Null while the
// object does not exist.
namespace Dunmarrow {

class ITopMoneyLayer {
public:
    virtual ~ITopMoneyLayer() = default;
    // The bar's layout is in the running scene (a bar that was built but not shown is not).
    virtual bool IsLayoutRunning() const = 0;
    // Reloads diamonds and gold from the role record.
    virtual void InitRoleInfo() = 0;
};
extern ITopMoneyLayer* g_pTopMoneyLayer;

class IMoneyProductLayer {
public:
    virtual ~IMoneyProductLayer() = default;
    virtual void SetMoneyProductBoardInfo() = 0;
};
// What CMoneyProductLayer::GetMoneyProductInstance() answers.
extern IMoneyProductLayer* g_pMoneyProductLayer;

}  // namespace Dunmarrow
