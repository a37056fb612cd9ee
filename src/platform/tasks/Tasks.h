#pragma once

// Everything a component author needs to write tasks.
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Forget.h"
#include "platform/tasks/NextValue.h"
#include "platform/tasks/RunOnThreadPool.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskCompletionSource.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/tasks/Waits.h"
#include "platform/tasks/WhenAll.h"
#include "platform/tasks/WhenAny.h"
