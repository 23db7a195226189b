inherited frmGltb07: TfrmGltb07
  inherited pgOption: TExtPageControl
    inherited tsOption1: TTabSheet
      object sp01: TSelectPanel
        Left = 8
        Top = 6
        Width = 410
        Height = 45
        Caption = '選擇日期'
        Style = sp_Range
        ValueType = vt_Date
        GlyphIndex = 9
        TabOrder = 0
      end
      object sp02: TSelectPanel
        Left = 8
        Top = 56
        Width = 410
        Height = 80
        Caption = '選擇科目編號'
        Style = sp_Range
        ValueType = vt_String
        CanOpenWin = True
        UseVertical = True
        GlyphIndex = 84
        ChildHints.Strings = (
          '用戶自定輸入方式'
          '[F2]會計科目資料查詢'
          '會計科目資料查詢'
          '[F2]會計科目資料查詢'
          '會計科目資料查詢'
          '多選-已選擇的資料'
          '多選-資料開窗'
          '多選-刪除一筆資料'
          '多選-刪除已選資料')
        TabOrder = 1
      end
      object chk07: TBitCheckBox
        Left = 8
        Top = 146
        Width = 150
        Height = 17
        Caption = '增加列印外幣金額'
        TabOrder = 2
        OnClick = chk07Click
      end
      object lbl06: TLabel
        Left = 170
        Top = 148
        Caption = '選擇幣別'
        FocusControl = ed06
      end
      object ed06: TEdit
        Left = 230
        Top = 144
        Width = 60
        Height = 21
        Color = clBtnFace
        Hint = '[F2]幣別資料查詢'
        TabOrder = 3
        OnExit = ed06Exit
      end
      object F2Button1: TF2Button
        Left = 292
        Top = 144
        Width = 21
        Height = 21
        Hint = '幣別資料查詢'
        F2Control = ed06
        GlyphIndex = 44
        Gap = 2
      end
    end
    object TabSheet1: TTabSheet
      Caption = '進階選項'
      PageIndex = 1
      object chk03: TBitCheckBox
        Left = 8
        Top = 12
        Width = 300
        Height = 17
        Caption = '列印期初為零且當期無異動科目'
        TabOrder = 0
      end
      object chk04: TBitCheckBox
        Left = 8
        Top = 36
        Width = 300
        Height = 17
        Caption = '列印明細帳戶科目'
        TabOrder = 1
      end
      object chk05: TBitCheckBox
        Left = 8
        Top = 60
        Width = 300
        Height = 17
        Caption = '列印非貨幣性科目'
        TabOrder = 2
      end
    end
  end
end
