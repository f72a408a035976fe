// The one job state of the front-end (JobState.h).
#include "JobState.h"

TJobState JobState;
