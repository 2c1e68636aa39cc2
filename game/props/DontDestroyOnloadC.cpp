/*
 * Registers its object with the engine on Awake, before a later scene load could remove it.
 */
#include "game/props/DontDestroyOnloadC.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

VH_REGISTER_COMPONENT(DontDestroyOnloadC) {}

void DontDestroyOnloadC::Awake() { gameObject().engine().DontDestroyOnLoad(gameObject()); }
