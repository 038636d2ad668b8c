#pragma once
// UI components live on rect transforms; this gives an object one when it has a plain transform.
class Component;
class GameObject;
class RectTransform;

RectTransform& EnsureRectTransform(GameObject& go);
RectTransform& EnsureRectTransform(Component& c);
