#pragma once
// All instruction classes (see hbNCInstructionKind.h for the kinds).
#include "nc/instructions/hbFileInstructions.h"
#include "nc/instructions/hbGenericToolDefInstruction.h"
#include "nc/instructions/hbLatheToolDefInstructions.h"
#include "nc/instructions/hbMoveInstructions.h"
#include "nc/instructions/hbSettingInstructions.h"
#include "nc/instructions/hbStockDefInstructions.h"
#include "nc/instructions/hbToolDefInstructions.h"
