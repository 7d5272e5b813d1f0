#pragma once
// Object type descriptors and the registry that knows their descent.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "sprites.hpp"

namespace qv {

class Instance;
using TypeId = int;
constexpr TypeId no_type = -1;

struct ObjectType {
    std::string name;
    std::string parent;  // empty: no parent
    std::string sprite;  // default sprite, also the collision mask; empty: none
    int depth = 0;       // larger depth is drawn earlier (further back)
    bool solid = false;
    bool persistent = false;  // survives room changes
    // Types whose instances this type's collision handler is called for
    // (each name covers its descendants).
    std::vector<std::string> collides_with;
    std::function<std::unique_ptr<Instance>()> factory;
};

class TypeRegistry {
public:
    // Adds a type; its parent must already be registered. Throws on a
    // duplicate name or unknown parent.
    TypeId add(ObjectType t);
    TypeId find(const std::string& name) const;     // no_type when unknown
    TypeId require(const std::string& name) const;  // throws std::runtime_error naming an unknown type
    const ObjectType& get(TypeId id) const { return types_.at(static_cast<size_t>(id)).desc; }
    TypeId parent(TypeId id) const { return types_.at(static_cast<size_t>(id)).parent; }
    // True when `t` is `base` or descends from it.
    bool is_a(TypeId t, TypeId base) const {
        if (t < 0 || base < 0) return false;
        const auto& anc = types_[static_cast<size_t>(t)].ancestors;
        return static_cast<size_t>(base) < anc.size() && anc[static_cast<size_t>(base)];
    }
    // The type and all its ancestors, nearest first.
    const std::vector<TypeId>& lineage(TypeId id) const { return types_.at(static_cast<size_t>(id)).lineage; }
    const std::vector<TypeId>& collision_targets(TypeId id) const { return types_.at(static_cast<size_t>(id)).targets; }
    size_t size() const { return types_.size(); }

    // Resolves sprite names and collision target names; call once all types
    // and sprites are known. Throws naming the first unknown name.
    void resolve(const SpriteSet& sprites);
    SpriteId sprite_of(TypeId id) const { return types_.at(static_cast<size_t>(id)).sprite; }

private:
    struct Entry {
        ObjectType desc;
        TypeId parent = no_type;
        std::vector<bool> ancestors;  // indexed by TypeId
        std::vector<TypeId> lineage;
        std::vector<TypeId> targets;
        SpriteId sprite = no_sprite;
    };
    std::vector<Entry> types_;
    std::unordered_map<std::string, TypeId> by_name_;
};

}  // namespace qv
