/*
 * Names engine types so headers can point to them without their definitions.
 */
#pragma once

namespace ck {

class Object;
class SceneObject;
class Transform;
class Component;
class Scene;
class SceneManager;
class Engine;
class EngineSystem;
class Routine;
class AsyncOperation;
template <class T>
class Ref;

}  // namespace ck
