/*
 * Registers object types by name and gives each an id that is its position in types_. Descent is
 * worked out as each type is added, while collision targets and sprites stay names until resolve
 * looks them up, so a type may collide with one registered later.
 */
#include "object_type.hpp"

#include <stdexcept>

#include "engine/quoted_value.hpp"

namespace qv {

TypeId TypeRegistry::add(ObjectType t) {
    if (by_name_.count(t.name)) throw std::runtime_error("object type registered twice: " + t.name);
    Entry e;
    if (!t.parent.empty()) {
        e.parent = find(t.parent);
        // Because a parent must come first, its id is always smaller and descent can't form a
        // loop.
        if (e.parent == no_type) throw std::runtime_error("unknown parent type " + t.parent + " of " + t.name);
    }
    TypeId id = static_cast<TypeId>(types_.size());
    e.lineage.push_back(id);
    // Climbs from parent to parent, which puts the nearest ancestor first.
    for (TypeId p = e.parent; p != no_type; p = types_[static_cast<size_t>(p)].parent) e.lineage.push_back(p);
    e.desc = std::move(t);
    // The name is read from e.desc, as t has been moved from.
    by_name_.emplace(e.desc.name, id);
    types_.push_back(std::move(e));
    // Ancestor bitsets grow with the registry so is_a stays one lookup.
    for (auto& entry : types_) {
        entry.ancestors.assign(types_.size(), false);
        for (TypeId a : entry.lineage) entry.ancestors[static_cast<size_t>(a)] = true;
    }
    return id;
}

TypeId TypeRegistry::find(const std::string& name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? no_type : it->second;
}

TypeId TypeRegistry::require(const std::string& name) const {
    TypeId t = find(name);
    if (t == no_type) throw std::runtime_error("unknown object type " + quoted_value(name));
    return t;
}

void TypeRegistry::resolve(const SpriteSet& sprites) {
    for (auto& e : types_) {
        // Cleared so that resolving again doesn't list targets twice.
        e.targets.clear();
        for (const auto& n : e.desc.collides_with) {
            TypeId t = find(n);
            if (t == no_type) throw std::runtime_error("type " + e.desc.name + " collides with unknown type " + n);
            e.targets.push_back(t);
        }
        e.sprite = no_sprite;
        if (!e.desc.sprite.empty()) {
            e.sprite = sprites.find(e.desc.sprite);
            if (e.sprite == no_sprite)
                throw std::runtime_error("type " + e.desc.name + " names unknown sprite " + e.desc.sprite);
        }
    }
}

}  // namespace qv
