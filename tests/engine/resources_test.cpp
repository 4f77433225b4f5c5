// Resource look-up and the record-keeping caches: search paths, textures, sprite frames, audio.
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio_engine.h"
#include "engine/console.h"
#include "engine/file_utils.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "engine_fixture.h"
#include "test_support/temp_dir.h"

using namespace eng;

namespace {

// The stream is a temporary, so it is flushed and closed at the end of the statement and the bytes
// are on disk before the caller looks them up. Binary mode keeps the CR and LF bytes of the PNG
// signature unchanged on platforms that translate line ends. The directory must already exist, as
// the stream creates only the file.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A PNG signature and IHDR chunk are all the texture cache reads.
std::string pngHeader(uint32_t w, uint32_t h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The length is given because the literal starts with zero bytes: built from the bare pointer,
    // the string would be empty. The eight bytes are the chunk length 13, big-endian, and the
    // chunk type.
    s += std::string("\0\0\0\x0dIHDR", 8);
    // Width first, then height, each with its high byte first. A width of 768 is 0x300 and is
    // written as 00 00 03 00.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
    // Five zero bytes complete the 13 data bytes of IHDR, after four for the width and four for
    // the height.
    return s + std::string(5, '\0');
}

class ResourcesTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The sink captures this fixture, so it must not stay installed longer than the fixture
        // lives; TearDown takes it out again.
        Console::setSink([this](const std::string& line) { console_.push_back(line); });
    }
    void TearDown() override {
        // Cleared before the base class tears down, so nothing printed from there on is written
        // into console_.
        Console::setSink(nullptr);
        EngineTest::TearDown();
    }
    // Returns the path without a trailing slash, so callers add "/" themselves when they build
    // file names.
    std::string dir(const std::string& name) {
        const std::string d = tmp_.file(name);
        FileUtils::getInstance()->createDirectory(d);
        return d;
    }
    dmtest::TempDir tmp_;
    std::vector<std::string> console_;
};

TEST_F(ResourcesTest, SearchPathsAreTriedInOrderAndFrontInsertionWins) {
    const std::string packaged = dir("packaged"), local = dir("local/assets");
    writeFile(packaged + "/a.txt", "packaged a");
    writeFile(packaged + "/b.txt", "packaged b");
    writeFile(local + "/a.txt", "local a");
    FileUtils* fu = FileUtils::getInstance();
    // Only the packaged directory is registered at first. The local a.txt already exists on disk
    // but is not found until its own directory is added.
    fu->addSearchPath(packaged);
    EXPECT_EQ(fu->getStringFromFile("a.txt"), "packaged a");
    fu->addSearchPath(local, true);
    // The stored path has gained a trailing slash, hence the one added to the expected value.
    EXPECT_EQ(fu->getSearchPaths().front(), local + "/");
    // a.txt exists in both directories, so the front one answers. b.txt exists only in the
    // packaged one, so the search has to go on past the first path.
    const struct {
        const char* name;
        std::string expected;
    } cases[] = {{"a.txt", "local a"}, {"b.txt", "packaged b"}};
    for (const auto& c : cases) EXPECT_EQ(fu->getStringFromFile(c.name), c.expected) << c.name;
    EXPECT_EQ(fu->fullPathForFilename("a.txt"), local + "/a.txt");
}

TEST_F(ResourcesTest, MissingFileGivesEmptyResultAndTheNoticeFollowsItsSwitch) {
    FileUtils* fu = FileUtils::getInstance();
    fu->addSearchPath(dir("res"));
    // Starts as true so that the check below proves the call itself wrote false.
    bool ok = true;
    EXPECT_TRUE(fu->getFileData("nothing.bin", &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(console_.size(), 1u);
    // With the switch off a miss still gives an empty result but prints nothing, so the line count
    // stays at the one from the first miss.
    fu->setPopupNotify(false);
    EXPECT_EQ(fu->fullPathForFilename("nothing.bin"), "");
    EXPECT_EQ(console_.size(), 1u);
}

TEST_F(ResourcesTest, TexturesAreCachedSizedAndDroppedWhenUnused) {
    const std::string res = dir("res");
    writeFile(res + "/hero.png", pngHeader(64, 32));
    writeFile(res + "/bg.png", pngHeader(768, 1280));
    FileUtils::getInstance()->addSearchPath(res);
    TextureCache* cache = TextureCache::getInstance();

    Texture2D* hero = cache->addImage("hero.png");
    ASSERT_NE(hero, nullptr);
    // The second request returns the same object, and loadedRecord() below lists hero.png only
    // once.
    EXPECT_EQ(cache->addImage("hero.png"), hero);
    EXPECT_EQ(hero->getContentSize(), Size(64, 32));
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);

    // The sprite keeps bg.png in use, and the RefPtr keeps the sprite alive until the reset below.
    // The hero texture has no such user.
    RefPtr<Sprite> shown(Sprite::create("bg.png"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->getContentSize(), Size(768, 1280));
    // The raw hero pointer must not be used after this call, since nothing but the cache was
    // keeping that texture.
    EXPECT_EQ(cache->removeUnusedTextures(), 1u);  // hero; bg is still shown
    EXPECT_EQ(cache->removedRecord(), (std::vector<std::string>{"hero.png"}));
    // The loaded record is a history: hero.png stays in it after its removal, and the failed
    // missing.png never enters it.
    EXPECT_EQ(cache->loadedRecord(), (std::vector<std::string>{"hero.png", "bg.png"}));
    shown.reset();
    // The reset gives up only the test's own reference. The pool still holds the one from
    // create(), so without this drain the sprite would live on and bg.png would still count as
    // used.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(cache->removeUnusedTextures(), 1u);
    EXPECT_EQ(cache->textureCount(), 0u);
}

TEST_F(ResourcesTest, SpriteFramesComeFromASheetInEitherKeyLayout) {
    const std::string res = dir("res");
    writeFile(res + "/sheet.png", pngHeader(128, 128));
    // icon.png describes its frame with strings in braces, old.png with one number per key. Both
    // stand in the same sheet, so the layout has to be recognised frame by frame. The metadata
    // names the texture, which is found through the search path.
    writeFile(res + "/sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>icon.png</key><dict>
   <key>frame</key><string>{{2,4},{30,20}}</string>
   <key>offset</key><string>{1,-1}</string>
   <key>rotated</key><true/>
   <key>sourceSize</key><string>{32,22}</string>
  </dict>
  <key>old.png</key><dict>
   <key>x</key><integer>40</integer><key>y</key><integer>0</integer>
   <key>width</key><integer>10</integer><key>height</key><integer>12</integer>
   <key>offsetX</key><real>0</real><key>offsetY</key><real>0</real>
   <key>originalWidth</key><integer>10</integer><key>originalHeight</key><integer>12</integer>
  </dict>
 </dict>
 <key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)");
    FileUtils::getInstance()->addSearchPath(res);
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    EXPECT_EQ(frames->addSpriteFramesWithFile("sheet.plist"), 2u);
    // The result counts newly added frames, so a repeated load gives 0.
    EXPECT_EQ(frames->addSpriteFramesWithFile("sheet.plist"), 0u);  // already loaded

    SpriteFrame* icon = frames->spriteFrameByName("icon.png");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getRect(), Rect(2, 4, 30, 20));
    EXPECT_EQ(icon->getOffset(), Vec2(1, -1));
    EXPECT_TRUE(icon->isRotated());
    EXPECT_EQ(icon->getTexture()->getKey(), "sheet.png");
    SpriteFrame* old = frames->spriteFrameByName("old.png");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->getRect(), Rect(40, 0, 10, 12));

    Sprite* s = Sprite::createWithSpriteFrameName("icon.png");
    ASSERT_NE(s, nullptr);
    // The sprite takes the untrimmed sourceSize of 32 x 22, not the 30 x 20 of the frame's
    // rectangle.
    EXPECT_EQ(s->getContentSize(), Size(32, 22));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
    // A missing sheet also gives 0, so the return value alone does not tell it from one that was
    // already loaded.
    EXPECT_EQ(frames->addSpriteFramesWithFile("absent.plist"), 0u);
}

TEST_F(ResourcesTest, NineSliceStretchesAroundItsInsetsAndBatchesKeepOneTexture) {
    const std::string res = dir("res");
    writeFile(res + "/panel.png", pngHeader(90, 60));
    writeFile(res + "/other.png", pngHeader(8, 8));
    FileUtils::getInstance()->addSearchPath(res);

    NineSliceSprite* plain = NineSliceSprite::create("panel.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getOriginalSize(), Size(90, 60));
    // For 90 x 60 a third is 30 x 20, so the centre cell starts at (30, 20) and has that same
    // size.
    EXPECT_EQ(plain->getCapInsets(), Rect(30, 20, 30, 20));  // no insets: the centre third
    EXPECT_EQ(plain->getPreferredSize(), Size(90, 60));
    // Stretching changes the content size only; the original size still reports the 90 x 60 of the
    // image.
    plain->setPreferredSize(Size(300, 120));
    EXPECT_EQ(plain->getContentSize(), Size(300, 120));
    EXPECT_EQ(plain->getOriginalSize(), Size(90, 60));
    // The rectangle is the stretchable centre, given as origin and size. Here it leaves a border
    // of 10 on each side: 90 - 10 - 70 and 60 - 10 - 40.
    NineSliceSprite* inset = NineSliceSprite::create("panel.png", Rect(10, 10, 70, 40));
    ASSERT_NE(inset, nullptr);
    EXPECT_EQ(inset->getCapInsets(), Rect(10, 10, 70, 40));
    EXPECT_EQ(inset->getTexture(), plain->getTexture());
    EXPECT_EQ(NineSliceSprite::create("absent.png"), nullptr);
    EXPECT_EQ(NineSliceSprite::createWithSpriteFrameName("absent.png", Rect()), nullptr);

    SpriteBatchNode* batch = SpriteBatchNode::create("panel.png");
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getTexture(), plain->getTexture());
    batch->addChild(Sprite::create("panel.png"));
    // Emptied here so that the two lines counted below can only come from the two refused
    // children.
    console_.clear();
    batch->addChild(Sprite::create("other.png"));  // another texture
    batch->addChild(Node::create());               // not a sprite
    // Only the sprite that shares the batch's texture was kept; each refusal printed one line and
    // left the children as they were.
    EXPECT_EQ(batch->getChildrenCount(), 1u);
    EXPECT_EQ(console_.size(), 2u);
    EXPECT_EQ(SpriteBatchNode::create("absent.png"), nullptr);
    // Releases the nodes created above, the refused ones included, while the fixture is still set
    // up.
    AutoreleasePool::instance().drain();
}

TEST_F(ResourcesTest, AudioChecksFilesClampsVolumesAndRecordsCalls) {
    const std::string res = dir("sound");
    // One byte is enough: the engine under test needs the file to exist, not to hold real audio.
    writeFile(res + "/click.ogg", "x");
    writeFile(res + "/theme.ogg", "x");
    FileUtils::getInstance()->addSearchPath(res);
    AudioEngine* audio = AudioEngine::getInstance();

    audio->preloadEffect("click.ogg");
    const unsigned int id = audio->playEffect("click.ogg");
    EXPECT_NE(id, 0u);
    // Zero is the id of an effect that could not be played. The attempt is still recorded, as
    // calls[2] with found false.
    EXPECT_EQ(audio->playEffect("gone.ogg"), 0u);
    audio->playBackgroundMusic("theme.ogg", true);
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("absent.ogg");  // the current track keeps playing
    EXPECT_EQ(audio->currentBackgroundMusic(), "theme.ogg");
    // Each pass starts the music anew, because the stop in the pass before has cleared the current
    // track.
    for (bool release : {false, true}) {
        audio->playBackgroundMusic("theme.ogg", true);
        audio->stopBackgroundMusic(release);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        EXPECT_EQ(audio->currentBackgroundMusic(), "");
        // The stop call records the track it ended, although currentBackgroundMusic() is already
        // empty. This has to be read before the resume below, while the stop is still the last
        // call.
        EXPECT_EQ(audio->calls().back().file, "theme.ogg");
        // The release flag is recorded as a number, 1 for true and 0 for false.
        EXPECT_FLOAT_EQ(audio->calls().back().value, release ? 1.0f : 0.0f);
        audio->resumeBackgroundMusic();  // nothing to resume after a stop
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    }
    // Music is started once more so that end() below has something to stop.
    audio->playBackgroundMusic("theme.ogg", true);

    // Volumes are held to the range 0 to 1: -0.5 becomes 0, 1.7 becomes 1, and 0.3 passes
    // unchanged.
    const struct {
        float in, out;
    } volumes[] = {{-0.5f, 0.0f}, {0.3f, 0.3f}, {1.7f, 1.0f}};
    for (const auto& v : volumes) {
        audio->setEffectsVolume(v.in);
        audio->setBackgroundMusicVolume(v.in);
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), v.out);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), v.out);
    }

    // A copy, so the indexes below describe the calls made up to this point: the preload, the
    // click, the missing effect, then the first start of the theme.
    const auto calls = audio->calls();
    ASSERT_GE(calls.size(), 7u);
    EXPECT_EQ(calls[0].op, "preloadEffect");
    EXPECT_EQ(calls[1].op, "playEffect");
    EXPECT_EQ(calls[1].id, id);
    EXPECT_FALSE(calls[2].found);
    EXPECT_EQ(calls[3].op, "playBackgroundMusic");
    EXPECT_FLOAT_EQ(calls[3].value, 1.0f);  // looped
    AudioEngine::end();
    // The instance is still used after end(): it has stopped the music but kept its record of
    // calls.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->calls().back().op, "end");
}

}  // namespace
