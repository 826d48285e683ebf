#pragma once

#include "Dsp.h"

// One function per sound effect of the game; each returns mono samples at 44.1 kHz before
// levelling. Loops return exactly one period, already seamless.
namespace Effects {

using Dsp::Buffer;

// Guns.cpp
Buffer Pistol();
Buffer Shotgun();
Buffer Sniper();
Buffer WallThud();
Buffer Gunfire();
Buffer CritShot();
Buffer TrickShot();
Buffer BulletStormLoop();
Buffer BuzzsawLauncher();
Buffer RifleReload();

// Melee.cpp
Buffer StickSwing();
Buffer KnifeSwing();
Buffer KnifeStab();
Buffer SledgeSwing();
Buffer MutantSlash();
Buffer Knockback();
Buffer BearTrap();
Buffer Pitfall();

// Voices.cpp
Buffer Grunt(int variant);  // 1 … 3
Buffer Spit();

// Machines.cpp
Buffer FlamethrowerLoop();
Buffer Chainsaw();
Buffer Revving();
Buffer Laser(int tier);  // 1 or 3
Buffer AmbulanceLoop();
Buffer StampedeLoop();
Buffer Mortar();
Buffer Nuke();

// Powers.cpp
Buffer Coin();
Buffer Heals();
Buffer HealthPickup();
Buffer BloodSplosion();
Buffer BloodTransfusion();
Buffer ChainLightning();
Buffer DeadShield();
Buffer ShieldFull();
Buffer Allure();
Buffer Geiger();

}  // namespace Effects
