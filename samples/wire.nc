# Wire cutting: a punch with a taper is cut from a plate 20 mm thick. The wire runs between
# two guide planes normal to Z at 0 and 20, from the lower guide at X, Y, Z along (U, V, TZ):
# with TZ 20, the guides' distance, U and V place the upper guide relative to the lower one.
STOCK 0 0 0 60 40 20 ;
WIREPLANES 0 0 1 0 20 ;
WTOOL 0.25 40 ;
WMOVE X -5 Y 20 Z 0 U 0 V 0 TZ 20 ;
WCUT X 10 ;
WCUT Y 10 V 1 ;
WCUT X 50 U -1 ;
WCUT Y 30 V -1 ;
WCUT X 10 U 1 ;
WCUT Y 20 V 0 ;
WCUT X -5 U 0 ;
