// The form the exit dialog stores its moment in ("NowDate"), as the daily tasks read it back.
#include "menus/PopUp.h"

#include <gtest/gtest.h>

#include <chrono>

TEST(PopUpDate, the_stored_form_is_utc_ticks_since_year_one_with_the_local_mark) {
    using namespace std::chrono;
    // 2020-01-01T00:00:00Z is 637134336000000000 ticks; with the top bit it reads as a negative number.
    sys_seconds newYear = sys_days{year{2020} / January / 1};
    EXPECT_EQ(game::menus::PopUp::StoredDate(newYear), "-8586237700854775808");
    EXPECT_EQ(game::menus::PopUp::DecodeStoredDate(-8586237700854775808LL), newYear);
}
