#pragma once
// How many connections each client address holds at once. Every connection
// holds a worker for as long as it is open, so without a cap one address
// could open enough slow connections to leave every other player waiting.
// The address is the connection's TCP peer: behind a proxy that is the proxy
// itself, so a proxy deployment turns the cap off or raises it.
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace qv::server {

class AddressConnections {
public:
    // A cap of 0 counts nothing and refuses nothing.
    explicit AddressConnections(size_t per_address) : cap_(per_address) {}
    AddressConnections(const AddressConnections&) = delete;
    AddressConnections& operator=(const AddressConnections&) = delete;

    // One connection's place under its address's cap, given back when the
    // place goes; an empty place is a refusal.
    class Place {
    public:
        Place(Place&& other) noexcept;
        Place& operator=(Place&&) = delete;
        ~Place();
        explicit operator bool() const { return granted_; }

    private:
        friend class AddressConnections;
        Place(AddressConnections* counted_by, std::string address, bool granted)
            : counted_by_(counted_by), address_(std::move(address)), granted_(granted) {}
        AddressConnections* counted_by_;  // null when nothing is counted for it
        std::string address_;
        bool granted_;
    };

    Place take(const std::string& address);
    size_t held(const std::string& address) const;

private:
    void give_back(const std::string& address);

    size_t cap_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, size_t> held_;  // only addresses that hold one
};

}  // namespace qv::server
