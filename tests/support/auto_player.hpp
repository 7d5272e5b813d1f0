#pragma once
// The automatic player: plays a run as a careful player would, holding left or
// right each frame. It reads the room as the fruit would meet it (the fruit's
// fall, where every platform and pickup in view will be when the fruit comes
// by, where each enemy will patrol), picks the landing that lifts the fruit
// highest, and steers there by a path that keeps clear of enemies.
//
// It is the game's input: give it to the engine as Platform::input and attach
// it to the engine once that exists.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "core/keys.hpp"
#include "engine/engine.hpp"
#include "play/o_char.hpp"
#include "shuttle.hpp"

namespace qv::test {

class AutoPlayer : public Input {
public:
    void attach(Engine& engine) {
        engine_ = &engine;
        const TypeRegistry& t = engine.types();
        fruit_type_ = t.find("o_char");
        marker_type_ = t.find("obj_raise_score");
        platform_type_ = t.find("o_platform_parent");
        moving_type_ = t.find("o_platform_oneway_mobile");
        boost_type_ = t.find("obj_boost_effect");
        pickups_.clear();
        for (const PickupLift& p : pickup_lifts)
            if (TypeId id = t.find(p.type); id != no_type) pickups_.push_back({id, p.lift});
        enemies_.clear();
        for (const EnemyPatrol& e : enemy_patrols)
            if (TypeId id = t.find(e.type); id != no_type) enemies_.push_back({id, e.speed});
    }

    void poll(long, InputFrame& out) override {
        auto start = std::chrono::steady_clock::now();
        int d = engine_ ? decide() : 0;
        seconds_deciding_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        int key = d > 0 ? key_right : d < 0 ? key_left : 0;
        if (key != held_) {
            if (held_) out.released.push_back(held_);
            if (key) out.pressed.push_back(key);
            held_ = key;
        }
        if (held_) out.held.push_back(held_);
    }

    // Time spent choosing the keys, which the benchmark keeps apart from the game's own.
    double seconds_deciding() const { return seconds_deciding_; }

private:
    double seconds_deciding_ = 0;
    // The game's figures that the planning leans on.
    static constexpr double wrap_right = 520, wrap_left = -40, wrap_circle = 564;
    static constexpr double death_depth = 550;       // below the best height, the run's clock runs out
    static constexpr int horizon = 90;               // frames looked ahead
    static constexpr int after_landing = 36;         // frames of the next rise kept clear of enemies
    static constexpr double land_inset = 6;          // land this far inside a target's edge
    static constexpr double enemy_pad = 8;           // clearance kept from an enemy's box
    static constexpr double keep_bonus = 24;         // keeps the player from wavering between two targets
    static constexpr double highest_rise = 1600;     // a red or blue jewel's throw, and some
    static constexpr double blocked_rise_cost = 40;  // worth lost per way up from a landing that meets an enemy

    struct PickupLift {
        const char* type;
        double lift;  // the fruit's speed after touching it; 0: the fruit's own bounce
    };
    static constexpr std::array<PickupLift, 4> pickup_lifts{
        {{"obj_coin", 0}, {"obj_yellow_jewel", -50}, {"obj_red_jewel", -70}, {"obj_blue_jewel", -70}}};
    struct EnemyPatrol {
        const char* type;
        double speed;
    };
    static constexpr std::array<EnemyPatrol, 2> enemy_patrols{{{"obj_enemy", 2}, {"obj_enemy_2", 3}}};
    static constexpr double boost_lift = -50;  // the fruit's speed when a riding boost fires
    static constexpr double platform_speed = 2;
    static constexpr int platform_leg = 60, enemy_leg = 100;

    struct Kind {
        TypeId type;
        double value;
    };

    // One thing the fruit could land on or touch.
    struct Target {
        Handle handle;
        Box box;       // where it is now
        Shuttle path;  // where it will be
        bool platform;
        double lift;   // pickups: the fruit's speed after the touch (0: its own bounce)
        double worth;  // how high the fruit gets from it (see worth_at)
        double centre_offset, half, reach_half;
        bool moving;
        double view_left, view_right;
        int first_frame = 0, last_frame = 0;  // the frames in which the fruit passes its height

        // Its box's centre when the fruit could meet it in frame k: a platform
        // in the fruit's step, before the frame's motion; a pickup after it.
        double centre_at(int k) const { return path.after(platform ? k - 1 : k) + centre_offset; }
        bool meets(int k, double fruit_x) const {
            double c = centre_at(k);
            // A moving platform that strays off screen sideways is put to sleep and can no longer be landed on.
            if (moving && (c + half <= view_left || c - half >= view_right)) return false;
            return std::fabs(way(fruit_x, c)) < reach_half;
        }
        // A pickup that a fruit at (x, y) touches now.
        bool touches(double x, double y, const Box& fruit) const {
            return x + fruit.right > box.left && x + fruit.left < box.right && y + fruit.bottom > box.top &&
                   y + fruit.top < box.bottom;
        }
    };

    struct Foe {
        Box box;
        double x;                // where it is now
        std::vector<double> xs;  // where it will be, frame by frame
    };

    // The fruit's sideways position after one more frame holding direction d.
    static double step_x(double x, int d, double spd) {
        x += d * spd;
        if (x > wrap_right) return -38;
        if (x < wrap_left) return 518;
        return x;
    }
    // The signed shortest way round the wrap from a to b.
    static double way(double a, double b) {
        double d = std::fmod(b - a, wrap_circle);
        if (d > wrap_circle / 2) d -= wrap_circle;
        if (d < -wrap_circle / 2) d += wrap_circle;
        return d;
    }

    int decide() {
        auto* fruit = static_cast<OChar*>(engine_->first(fruit_type_));
        if (!fruit) return 0;
        Engine& e = *engine_;
        fruit_ = fruit;
        fruit_box_ = e.box(*fruit);
        fruit_box_ = {fruit_box_.left - fruit->x, fruit_box_.top - fruit->y, fruit_box_.right - fruit->x,
                      fruit_box_.bottom - fruit->y};
        Instance* marker = marker_type_ != no_type ? e.first(marker_type_) : nullptr;
        double floor_limit = (marker ? marker->y : fruit->y) + death_depth - 10;

        // A boost riding on the fruit throws it up again when its timer fires,
        // before the fruit's step of that frame.
        boost_frames_.clear();
        if (boost_type_ != no_type)
            e.for_each(boost_type_, [&](Instance& b) {
                if (b.timer[0] > 0) boost_frames_.push_back(b.timer[0]);
            });

        // The flight: y and speed after k more frames.
        ys_.assign(1, fruit->y);
        vs_.assign(1, fruit->vspd);
        for (int k = 1; k <= horizon && ys_.back() < floor_limit; ++k) {
            double v = boosted(k) ? boost_lift : vs_.back();
            ys_.push_back(ys_.back() + v);
            vs_.push_back(v + fruit->grav);
        }

        gather_targets();
        gather_foes();
        std::vector<size_t> order(targets_.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return targets_[a].worth > targets_[b].worth; });

        // Flying for the best target may end on something else on the way. A
        // flight that meets no enemy, with a clear way up from where it lands,
        // wins by the height it brings; failing any, a flight that keeps clear
        // of enemies and lands on nothing seen yet; failing that, the flight
        // whose first meeting with an enemy (on the way or on the rise after) is latest.
        int best_dir = 0, latest_hit = -1;
        double best_worth = -1e18;
        bool clear_found = false;
        for (size_t i : order) {
            const Target& t = targets_[i];
            if (clear_found && t.worth + keep_bonus <= best_worth) break;  // nothing further down does better
            for (const Approach& a : approaches) {
                Plan p = plan_for(t, a);
                if (p.outcome < 0) continue;
                if (p.first_hit < 0) {
                    if (p.worth > best_worth) {
                        best_worth = p.worth;
                        best_dir = p.first_dir;
                        clear_found = true;
                        last_target_ = targets_[static_cast<size_t>(p.outcome)].handle;
                    }
                    if (static_cast<size_t>(p.outcome) == i) break;
                } else if (!clear_found && p.first_hit > latest_hit) {
                    latest_hit = p.first_hit;
                    best_dir = p.first_dir;
                }
            }
        }
        if (clear_found || foes_.empty()) return best_dir;
        for (const Approach& a : free_flights)
            if (first_hit_in_flight(a) < 0) return a.lead_frames > 0 ? a.lead_dir : 0;
        return best_dir;
    }

    bool boosted(int k) const {
        return std::find(boost_frames_.begin(), boost_frames_.end(), k) != boost_frames_.end();
    }

    void gather_targets() {
        Engine& e = *engine_;
        targets_.clear();
        e.for_each(platform_type_, [&](Instance& p) {
            bool moving = e.types().is_a(p.type, moving_type_);
            add_target(p, true, 0, moving ? Shuttle(p, platform_speed, platform_leg) : Shuttle(p, 0, 0));
        });
        for (const Kind& k : pickups_)
            e.for_each(k.type, [&](Instance& p) { add_target(p, false, k.value, Shuttle(p, 0, 0)); });
        pickup_targets_.clear();
        for (size_t i = 0; i < targets_.size(); ++i)
            if (!targets_[i].platform) pickup_targets_.push_back(static_cast<int>(i));
        by_frame_.resize(ys_.size());
        for (auto& list : by_frame_) list.clear();
        for (size_t i = 0; i < targets_.size(); ++i)
            for (int k = targets_[i].first_frame; k <= targets_[i].last_frame; ++k)
                by_frame_[static_cast<size_t>(k)].push_back(static_cast<int>(i));
    }

    void add_target(Instance& inst, bool platform, double lift, Shuttle path) {
        Box b = engine_->box(inst);
        double half = (b.right - b.left) / 2;
        const RoomView& view = engine_->view();
        bool moving = platform && engine_->types().is_a(inst.type, moving_type_);
        Target t{inst.handle(),
                 b,
                 path,
                 platform,
                 lift,
                 0,
                 (b.left + b.right) / 2 - inst.x,
                 half,
                 half - fruit_box_.left - land_inset,
                 moving,
                 view.x,
                 view.x + view.width};
        // A platform catches the fruit coming down onto it (from up to 3 pixels
        // above); a pickup is touched going either way.
        double reach = platform ? 3 : 0;
        for (size_t k = 1; k < ys_.size(); ++k) {
            bool coming_down = vs_[k - 1] > 0;
            bool level = ys_[k] + fruit_box_.bottom + reach > b.top && ys_[k] + fruit_box_.top + reach < b.bottom;
            if (level && (coming_down || !platform)) {
                if (!t.first_frame) t.first_frame = static_cast<int>(k);
                t.last_frame = static_cast<int>(k);
            } else if (t.first_frame) {
                break;
            }
        }
        if (!t.first_frame) return;
        t.worth = worth_at(t, t.first_frame);
        targets_.push_back(t);
    }

    // How high the fruit gets from meeting the target in frame k: the height
    // its next rise peaks at, negated so that more is better.
    double worth_at(const Target& t, int k) const {
        double bounce_from = t.platform ? t.box.top : ys_[static_cast<size_t>(k)] + fruit_box_.bottom;
        double speed = t.lift != 0 ? -t.lift : fruit_->jump;
        double w = speed * speed / (2 * fruit_->grav) - bounce_from;
        return t.handle == last_target_ ? w + keep_bonus : w;
    }

    void gather_foes() {
        Engine& e = *engine_;
        foes_.clear();
        // High enough for the rise from a red jewel touched at the top of the flight.
        double top = *std::min_element(ys_.begin(), ys_.end()) - highest_rise, bottom = ys_.front() + 400;
        for (const Kind& k : enemies_)
            e.for_each(k.type, [&](Instance& en) {
                if (en.y < top || en.y > bottom) return;
                Shuttle path(en, k.value, enemy_leg);
                Foe f{e.box(en), en.x, {}};
                f.xs.resize(ys_.size() + after_landing + 1);
                for (size_t n = 0; n < f.xs.size(); ++n) f.xs[n] = path.after(static_cast<int>(n));
                foes_.push_back(std::move(f));
            });
    }

    // How the fruit heads for a target: first `lead_frames` frames holding
    // `lead_dir` (to let an enemy pass, or to get out of its way), then for a
    // point of the target (aim_part 0 its left edge, 1 its right).
    struct Approach {
        double aim_part;
        int lead_dir, lead_frames;
    };
    static constexpr std::array<Approach, 15> approaches{{
        {0.5, 0, 0},
        {0.2, 0, 0},
        {0.8, 0, 0},
        {0.5, 0, 6},
        {0.5, -1, 6},
        {0.5, 1, 6},
        {0.5, 0, 14},
        {0.5, -1, 14},
        {0.5, 1, 14},
        {0.2, -1, 10},
        {0.8, 1, 10},
        {0.2, 1, 10},
        {0.8, -1, 10},
        {0.5, -1, 24},
        {0.5, 1, 24},
    }};

    // Flights that aim at nothing: a direction held for a while, then none.
    static constexpr std::array<Approach, 9> free_flights{{
        {0, 0, 0},
        {0, -1, 6},
        {0, 1, 6},
        {0, -1, 12},
        {0, 1, 12},
        {0, -1, 24},
        {0, 1, 24},
        {0, -1, horizon},
        {0, 1, horizon},
    }};

    int first_hit_in_flight(const Approach& a) const {
        double x = fruit_->x;
        for (int k = 1; k < static_cast<int>(ys_.size()); ++k) {
            x = step_x(x, k <= a.lead_frames ? a.lead_dir : 0, fruit_->spd);
            if (hits_foe(x, ys_[static_cast<size_t>(k)], k)) return k;
        }
        return -1;
    }

    struct Plan {
        int outcome = -1;  // the target the fruit meets first; -1: none
        double worth = 0;
        int first_dir = 0;
        int first_hit = -1;  // the frame the fruit would touch an enemy, on its way or rising after; -1: never
    };

    // Flies the fruit for a target until it meets something, and checks that
    // the rise from there can keep clear of enemies.
    Plan plan_for(const Target& t, const Approach& a) const {
        Plan p;
        double spd = fruit_->spd;
        double x = fruit_->x;
        int met_at = -1;
        for (int k = 1; k < static_cast<int>(ys_.size()); ++k) {
            int d = a.lead_dir;
            if (k > a.lead_frames) {
                double to_aim = way(x, t.centre_at(k) + (a.aim_part * 2 - 1) * t.half);
                d = std::fabs(to_aim) < spd / 2 ? 0 : to_aim > 0 ? 1 : -1;
            }
            if (k == 1) p.first_dir = d;
            x = step_x(x, d, spd);
            if (hits_foe(x, ys_[static_cast<size_t>(k)], k)) {
                p.first_hit = k;
                p.outcome = 0;
                return p;
            }
            for (int c : by_frame_[static_cast<size_t>(k)])
                if (targets_[static_cast<size_t>(c)].meets(k, x)) {
                    p.outcome = c;
                    break;
                }
            if (p.outcome >= 0) {
                met_at = k;
                break;
            }
        }
        if (p.outcome < 0) return p;
        const Target& met = targets_[static_cast<size_t>(p.outcome)];
        p.worth = worth_at(met, met_at);
        // A landing from which few ways up stay clear is a trap in the making:
        // it loses worth for every blocked way. With none clear, the latest meeting counts.
        int latest = 0, blocked = 0;
        if (!foe_near_rise(met, met_at)) return p;
        for (const Approach& r : rises) {
            int hit = first_hit_rising(met, met_at, x, r);
            if (hit >= 0) {
                ++blocked;
                latest = std::max(latest, hit);
            }
        }
        if (blocked == static_cast<int>(rises.size())) p.first_hit = latest;
        p.worth -= blocked * blocked_rise_cost;
        return p;
    }

    // Whether any enemy stands within the height of the rise from a landing.
    bool foe_near_rise(const Target& met, int from) const {
        double y = ys_[static_cast<size_t>(from)];
        double v = met.lift != 0 ? met.lift : -fruit_->jump;
        double top =
            y + fruit_box_.top - v * v / (2 * fruit_->grav) - enemy_pad - fruit_->jump * fruit_->jump / fruit_->grav;
        double bottom = y + fruit_box_.bottom + enemy_pad;
        return std::any_of(foes_.begin(), foes_.end(),
                           [&](const Foe& f) { return f.box.bottom > top && f.box.top < bottom; });
    }

    // Ways up from a landing: a direction held for a while, then none.
    static constexpr std::array<Approach, 7> rises{{
        {0, 0, 0},
        {0, -1, after_landing},
        {0, 1, after_landing},
        {0, -1, 8},
        {0, 1, 8},
        {0, -1, 16},
        {0, 1, 16},
    }};

    // The rise from what the fruit met in frame `from`, lifted again by any
    // pickup on the way: the frame it meets an enemy, -1 when it meets none.
    int first_hit_rising(const Target& met, int from, double x, const Approach& r) const {
        double y = ys_[static_cast<size_t>(from)];
        double v = met.lift != 0 ? met.lift : -fruit_->jump;
        for (int k = from + 1; k <= from + after_landing; ++k) {
            if (boosted(k)) v = boost_lift;
            x = step_x(x, k - from <= r.lead_frames ? r.lead_dir : 0, fruit_->spd);
            y += v;
            v += fruit_->grav;
            if (hits_foe(x, y, k)) return k;
            for (int c : pickup_targets_) {
                const Target& p = targets_[static_cast<size_t>(c)];
                if (&p != &met && p.touches(x, y, fruit_box_)) v = p.lift != 0 ? p.lift : -fruit_->jump;
            }
        }
        return -1;
    }

    bool hits_foe(double x, double y, int k) const {
        for (const Foe& f : foes_) {
            if (y + fruit_box_.bottom + enemy_pad <= f.box.top || y + fruit_box_.top - enemy_pad >= f.box.bottom)
                continue;
            double dx = f.xs[static_cast<size_t>(k)] - f.x;
            if (x + fruit_box_.right + enemy_pad > f.box.left + dx &&
                x + fruit_box_.left - enemy_pad < f.box.right + dx)
                return true;
        }
        return false;
    }

    Engine* engine_ = nullptr;
    TypeId fruit_type_ = no_type, marker_type_ = no_type, platform_type_ = no_type, moving_type_ = no_type,
           boost_type_ = no_type;
    std::vector<Kind> pickups_, enemies_;
    int held_ = 0;
    Handle last_target_;

    // Scratch of the present decision.
    OChar* fruit_ = nullptr;
    Box fruit_box_;
    std::vector<double> ys_, vs_;
    std::vector<int> boost_frames_;  // the frames ahead in which a riding boost fires
    std::vector<Target> targets_;
    std::vector<std::vector<int>> by_frame_;
    std::vector<int> pickup_targets_;  // per frame ahead, the targets whose height the fruit passes
    std::vector<Foe> foes_;
};

}  // namespace qv::test
