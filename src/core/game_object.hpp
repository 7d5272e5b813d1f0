#pragma once
// The base of every game object: an engine instance with quick access to the
// game's shared record and its type and sprite ids.
#include "core/game_context.hpp"
#include "engine/engine.hpp"

namespace qv {

class GameObject : public Instance {
protected:
    GameContext& context() const { return engine().globals<GameContext>(); }
    GameGlobals& globals() const { return context().globals; }
    const TypeIds& ids() const { return context().ids; }
    const SpriteIds& sprites() const { return context().sprites; }
    // The world skin that this frame's drawing shows (see GameContext::kept_skin).
    double skin_shown() const { return context().skin_shown(engine().frame()); }
    // The first active instance of a type, or nullptr.
    Instance* find(TypeId type) const { return engine().first(type); }
    template <class T>
    T* find_as(TypeId type) const {
        return static_cast<T*>(engine().first(type));
    }
};

}  // namespace qv
