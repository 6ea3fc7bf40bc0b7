#pragma once
// Owning handles of SDL's surfaces and textures: each frees its object when it goes, so a
// cache or a function that gives up half-way cannot leak one.

#include <SDL2/SDL.h>

#include <memory>

namespace quillor {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct TextureDestroy {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDestroy>;

}  // namespace quillor
