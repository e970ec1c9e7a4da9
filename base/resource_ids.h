// Resource ids of the program's own pictures.
#pragma once

#define IDI_PROGRAM 1
#define IDI_ROW 2  // the record list's rows: nothing found
#define IDI_ROW_INFORMATION 3
#define IDI_ROW_ATTENTION 4
#define IDB_BANNER 10
#define IDB_SIDEBAR 11
#define IDR_LOGIN_PICTURE 20
