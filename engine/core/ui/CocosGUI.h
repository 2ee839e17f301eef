// Every UI widget header.
#pragma once

#include "ui/UIButton.h"
#include "ui/UICheckBox.h"
#include "ui/UIEditBox.h"
#include "ui/UIHelper.h"
#include "ui/UILayout.h"
#include "ui/UILayoutParameter.h"
#include "ui/UIListView.h"
#include "ui/UIPageView.h"
#include "ui/UIRadioButton.h"
#include "ui/UIScale9Sprite.h"
#include "ui/UIScrollView.h"
#include "ui/UISlider.h"
#include "ui/UIText.h"
#include "ui/UITextField.h"
#include "ui/UIWidget.h"
