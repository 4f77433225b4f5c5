/*
 * Declares three widgets that hold texture slots and a value, and leave the rest of the touch
 * handling to Widget. Slider and check box each report changes made by touch through a single
 * listener. For cloning, createCloneInstance() makes a fresh widget of the same type and
 * copySpecialProperties() fills in the fields declared here.
 */
#pragma once
// Widgets that show a proportion: the loading bar, the slider (with its percent-changed event)
// and the check box (selected and unselected events after the toggle).
#include <functional>

#include "engine/ui/texture_slot.h"
#include "engine/ui/widget.h"

namespace eng::ui {

enum class LoadingBarDirection { Left, Right };

class LoadingBar : public Widget {
public:
    LoadingBar() = default;
    static LoadingBar* create();
    // Starts at 0 percent unless told otherwise, while the create() without arguments leaves the
    // bar full at 100.
    static LoadingBar* create(const std::string& texture, float percent = 0.0f);
    std::string getDescription() const override { return "LoadingBar"; }

    void loadTexture(const std::string& file) { texture_.load(file); }
    const std::string& getTextureFile() const { return texture_.name(); }
    // Cut to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(LoadingBarDirection d) { direction_ = d; }
    LoadingBarDirection getDirection() const { return direction_; }
    void setScale9Enabled(bool on) { scale9_ = on; }
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }

protected:
    // Has to return the same type as this class, or the cast in copySpecialProperties() fails and
    // nothing is copied.
    Widget* createCloneInstance() const override { return LoadingBar::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    TextureSlot texture_;
    float percent_ = 100.0f;
    LoadingBarDirection direction_ = LoadingBarDirection::Left;
    bool scale9_ = false;
    // Kept whether or not scale9_ is on; setting insets does not switch it on.
    Rect capInsets_;
};

enum class SliderEventType { PercentChanged = 0 };

class Slider : public Widget {
public:
    using EventListener = std::function<void(Ref* sender, SliderEventType type)>;

    Slider();
    static Slider* create();
    std::string getDescription() const override { return "Slider"; }

    void loadBarTexture(const std::string& file) { bar_.load(file); }
    void loadProgressBarTexture(const std::string& file) { progress_.load(file); }
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    // Cut to 0..100; no event (only the player's drag sends one).
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    // Holds one listener: a second call replaces the first, and an empty function turns the events
    // off.
    void addEventListener(EventListener listener) { listener_ = std::move(listener); }

    void onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;

protected:
    Widget* createCloneInstance() const override { return Slider::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    // Takes a world position, sets the percent from its x alone and sends the event if the value
    // changed.
    void dragTo(const Vec2& worldPoint);
    TextureSlot bar_, progress_, ball_, ballPressed_, ballDisabled_;
    // Written only through the clamp or copied from another slider, so it stays within 0..100.
    float percent_ = 0.0f;
    EventListener listener_;
};

enum class CheckBoxEventType { Selected = 0, Unselected = 1 };

class CheckBox : public Widget {
public:
    using EventListener = std::function<void(Ref* sender, CheckBoxEventType type)>;

    CheckBox();
    static CheckBox* create();
    std::string getDescription() const override { return "CheckBox"; }

    void loadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled);
    // Sets the state without an event.
    void setSelectedState(bool selected) { selected_ = selected; }
    bool getSelectedState() const { return selected_; }
    // Replaces any earlier listener; the sender it receives is the check box itself.
    void addEventListener(EventListener listener) { listener_ = std::move(listener); }

    // A tap (released on the box) toggles the state, then sends the event of the new state.
    void onTouchEnded(Touch* touch) override;

protected:
    Widget* createCloneInstance() const override { return CheckBox::create(); }
    void copySpecialProperties(const Widget* model) override;

private:
    TextureSlot background_, backgroundSelected_, cross_, backgroundDisabled_, crossDisabled_;
    // Changed by setSelectedState(), by a release inside the box and by copying; only the release
    // sends an event.
    bool selected_ = false;
    EventListener listener_;
};

}  // namespace eng::ui
