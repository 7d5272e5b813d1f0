/*
 * Keeps one count per address under a mutex: take raises it and hands out a Place, whose
 * destructor lowers it through give_back, so this object must outlive its places.
 */
#include "address_connections.hpp"

namespace qv::server {

AddressConnections::Place::Place(Place&& other) noexcept
    : counted_by_(other.counted_by_), address_(std::move(other.address_)), granted_(other.granted_) {
    // The moved-from place is still destroyed; without this, one connection would be given back
    // twice.
    other.counted_by_ = nullptr;
}

AddressConnections::Place::~Place() {
    if (counted_by_) counted_by_->give_back(address_);
}

AddressConnections::Place AddressConnections::take(const std::string& address) {
    if (cap_ == 0) return Place(nullptr, {}, true);
    std::lock_guard lock(mutex_);
    size_t& n = held_[address];
    // A refused address already has a nonzero count here, so no empty entry stays behind.
    if (n >= cap_) return Place(nullptr, {}, false);
    ++n;
    return Place(this, address, true);
}

size_t AddressConnections::held(const std::string& address) const {
    std::lock_guard lock(mutex_);
    auto it = held_.find(address);
    return it == held_.end() ? 0 : it->second;
}

void AddressConnections::give_back(const std::string& address) {
    std::lock_guard lock(mutex_);
    auto it = held_.find(address);
    if (it != held_.end() && --it->second == 0) held_.erase(it);
}

}  // namespace qv::server
