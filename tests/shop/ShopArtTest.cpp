/*
 * Checks the art the shop draws against the sprite library. The fixture registers sprites on a
 * device that draws nothing, so names, sizes and pixels can be compared without a screen. One test
 * gathers the sprite names from the shop's images, one compares the glass sizes used by the cards
 * with the registered sprites, and one looks at the alpha of every background.
 */
#include "shop/ShopArt.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ShopFixture.h"
#include "level/GlassSkin.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/host/NullGraphicsDevice.h"
#include "platform/render/ShapeCache.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Image.h"
#include "shop/BackgroundArt.h"
#include "shop/ShopScreen.h"

namespace brindlemoor::shop {
namespace {

class ShopArtTest : public testing::ShopFixture {
protected:
    // Each member is built on the one before it, so the order of these three has to stay.
    host::NullGraphicsDevice device;
    render::ShapeCache shapes{device};
    render::SpriteLibrary library{shapes};
};

TEST_F(ShopArtTest, EverySpriteTheShopShowsIsRegistered) {
    level::RegisterGlassSprites(library);
    RegisterShopSprites(library);
    StartWith(0, {0});
    std::set<std::string> shown;
    // The search has to reach inactive objects too, because the skins tab is off at the start and
    // its art is checked below.
    for (const ui::Image* image : Find("Shop Canvas").GetComponentsInChildren<ui::Image>(true)) {
        if (image->Sprite()) {
            shown.insert(image->Sprite()->texture);
        }
    }
    // Shows that the search found the cards at all; with an empty set the loop over the names
    // would pass without checking anything.
    for (int index = 0; index < BackgroundCount; ++index) {
        EXPECT_TRUE(shown.contains(BackgroundSpriteName(index)));
    }
    // Index 15 is the sixteenth and last skin card.
    EXPECT_TRUE(shown.contains(level::GlassFrontSprite(15)));
    for (const std::string& name : shown) {
        EXPECT_TRUE(library.Contains(name)) << name;
    }
}

// The skin cards place the level's glass sprites by their size in bottle units.
TEST_F(ShopArtTest, TheGlassSizeTheCardsUseIsTheSizeOfTheGlassSprites) {
    level::RegisterGlassSprites(library);
    for (int skin = 0; skin < level::SkinCount; ++skin) {
        SCOPED_TRACE(skin);
        const render::SpriteImage* front = library.Find(level::GlassFrontSprite(skin));
        ASSERT_NE(front, nullptr);
        const core::Vec2 size = level::GlassSpriteSize(level::SkinAt(skin));
        // The tolerance of 0.02 bottle units leaves room for a sprite's size being rounded to
        // whole pixels.
        EXPECT_NEAR(front->WorldSize().x, size.x, 0.02f);
        EXPECT_NEAR(front->WorldSize().y, size.y, 0.02f);
    }
}

// A device that notes which of its textures have no see-through pixel.
class OpacityDevice : public host::NullGraphicsDevice {
public:
    render::TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) override {
        const render::TextureId id = NullGraphicsDevice::CreateTexture(width, height, rgba);
        bool opaque = true;
        // The bytes come as red, green, blue and alpha, so alpha is every fourth byte from index
        // 3; for two pixels, indexes 3 and 7. A single value below 255 makes the whole texture
        // count as see-through.
        for (size_t i = 3; i < rgba.size(); i += 4) {
            opaque = opaque && rgba[i] == 255;
        }
        // Kept by texture id, which is how the test gets from a library image back to its pixels.
        opaqueTextures[id.value] = opaque;
        return id;
    }

    std::map<std::uint32_t, bool> opaqueTextures;
};

// A background fills the screen behind everything: drawn without blending, and faded fast.
TEST(BackgroundArtTest, EveryBackgroundIsOpaqueToItsEdges) {
    OpacityDevice device;
    render::ShapeCache shapes{device};
    render::SpriteLibrary library{shapes};
    RegisterBackgroundSprites(library);
    for (int index = 0; index < BackgroundCount; ++index) {
        const render::SpriteImage* image = library.Find(BackgroundSpriteName(index));
        ASSERT_NE(image, nullptr);
        // The lookup throws if the image's texture was not created through this device, so such an
        // image fails too.
        EXPECT_TRUE(device.opaqueTextures.at(image->texture.value)) << BackgroundSpriteName(index);
    }
}

}  // namespace
}  // namespace brindlemoor::shop
