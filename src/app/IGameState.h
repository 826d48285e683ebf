#pragma once

// Every screen of the game. Each state is a singleton reached through its GetInstance and
// never deleted by Game; Game runs exactly one at a time.
class IGameState {
public:
    virtual ~IGameState() = default;
    // The state becomes current: load what the screen needs.
    virtual void Enter() = 0;
    // The state stops being current: release it.
    virtual void Exit() = 0;
    // Reads this frame's input; false asks the program to quit.
    virtual bool Input() = 0;
    virtual void Update(float elapsedSeconds) = 0;
    virtual void Render() = 0;
};
