#pragma once

#include <functional>
#include <string>
#include <vector>

#include "entities/Entity.h"
#include "entities/EntityType.h"

// A test entity that writes what happens to it into a shared log: "a>b" when a handles a
// collision with b, "update a", "render a", "destroy a". Each operation may run a reaction.
class Probe : public Entity {
public:
    static Probe* Make(std::vector<std::string>& log, std::string name, KRN::Rectangle rect = {0, 0, 10, 10},
                       int type = ENT_BASE) {
        return new Probe(log, std::move(name), rect, type);
    }

    void Update(float elapsedSeconds) override {
        log.push_back("update " + name);
        Entity::Update(elapsedSeconds);
        Run(onUpdate);
    }
    void Render() override { log.push_back("render " + name); }
    void HandleCollision(const IEntity* other) override {
        const auto* probe = dynamic_cast<const Probe*>(other);
        log.push_back(name + ">" + (probe != nullptr ? probe->name : "?"));
        Run(onCollision);
    }
    int GetType() const override { return type; }
    // Moves as an entity's own code does, without SetPosition.
    void Shift(KRN::Vector by) { position += by; }

    const std::string name;
    std::function<void()> onUpdate;
    std::function<void()> onCollision;

protected:
    ~Probe() override { log.push_back("destroy " + name); }

private:
    Probe(std::vector<std::string>& log, std::string name, KRN::Rectangle rect, int type)
        : name(std::move(name)), type(type), log(log) {
        position = {rect.left, rect.top};
        size = rect.Dimensions();
    }
    // Run from a copy: a reaction may replace itself or release this probe's last holder.
    static void Run(const std::function<void()>& reaction) {
        if (reaction) {
            std::function<void()> copy = reaction;
            copy();
        }
    }

    const int type;
    std::vector<std::string>& log;
};
