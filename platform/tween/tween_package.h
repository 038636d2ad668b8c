#pragma once
// The tween package: tween components, their easing and the operations by identifier.
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_control.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tween_value.h"
