#pragma once

// An entity that marks itself on the minimap. The entity manager calls RenderMinimap while
// the minimap transform is in force, so the entity draws in world coordinates.
class IMinimapVisible {
public:
    virtual ~IMinimapVisible() = default;
    virtual void RenderMinimap() = 0;
};
